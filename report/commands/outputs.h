// Putting a finished output where it was asked for, and opening the report in a browser, with
// the message for the user when that fails.
#ifndef STHENOLOG_REPORT_OUTPUTS_H
#define STHENOLOG_REPORT_OUTPUTS_H

#include <string>

// Writes the bytes to the file through a temporary file and a rename; on failure prints the
// message (with the path) and returns false.
bool writeOutputFile(const std::string& path, const std::string& bytes);

// Shows the file in the default browser; false (with a message) when that fails.
bool showInBrowser(const std::string& path);

#endif
