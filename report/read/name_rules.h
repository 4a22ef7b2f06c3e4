// Which exercise names are one exercise, and which exercises carry the body weight, as the
// user says it: `--same "A=B"` on the command line, and a names file (kNamesFileName) in a
// folder given, UTF-8 text, one rule a line:
//   same: Bench Press (Barbell) = ベンチプレス    (the lines of A count as B's; B's name shown)
//   bodyweight: 懸垂 (加重)                        (its load is the body weight plus the weight)
// Blank lines and lines starting with "#" are passed over; blanks around the names are not part
// of them. A name is compared by its characters, as the diary's exercises are.
#ifndef STHENOLOG_REPORT_NAME_RULES_H
#define STHENOLOG_REPORT_NAME_RULES_H

#include <string>
#include <utility>
#include <vector>

#include "read/diary_data.h"

inline constexpr char kNamesFileName[] = "names.txt";

struct NameRules {
    std::vector<std::pair<std::string, std::string>> same;  // (the name joined, the name it joins)
    std::vector<std::string> bodyWeight;
};

// One "A=B" of --same; false when it is not two names around a "=".
bool parseSameRule(const std::string& text, std::pair<std::string, std::string>& rule);

// The rules of a names file's text (a byte-order mark passed over); false with the first line
// that is no rule (1-based) in `badLine`.
bool parseNameRules(const std::string& text, NameRules& rules, int& badLine);

// Joins the names of the diary as the rules say (a chain A=B, B=C joins A to C; a name joined
// that the diary lacks is passed over; one joined to that the diary lacks is added), so that
// the statistics count every line under the name it joins (Diary::sameAs, Diary::joins).
void applySameNames(Diary& diary, const NameRules& rules);

// Whether a name is one of the body-weight exercises known without a rule: it holds 懸垂,
// チンニング or ディップス, or the words pull-up, chin-up or dip (as "Pull Up", "pullups",
// "Chin-Up", "Dips", "Weighted Dip"; case and full-width letters aside), and no "assist"
// (an assisted machine's weight takes off load rather than adds it).
bool knownBodyWeightName(const std::string& name);

// Marks the exercises whose load includes the body weight: the known ones and those the rules
// name (Diary::bodyWeight), by the name a line counts under after applySameNames.
void markBodyWeightNames(Diary& diary, const NameRules& rules);

#endif
