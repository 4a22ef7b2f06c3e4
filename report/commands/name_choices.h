// The name rules of a run (read/name_rules.h): the names file of each folder given, then the
// --same options, applied to the diary read.
#ifndef STHENOLOG_REPORT_NAME_CHOICES_H
#define STHENOLOG_REPORT_NAME_CHOICES_H

#include <string>
#include <vector>

#include "read/name_rules.h"

// Reads the names files (kNamesFileName) of the folders among `paths` and adds the --same
// rules. False after the message when a file cannot be read or holds a line that is no rule
// (`status` kExitFailed) or a --same is no rule (kExitUsage).
bool readNameChoices(const std::vector<std::string>& paths, const std::vector<std::string>& same,
                     NameRules& rules, int& status);

#endif
