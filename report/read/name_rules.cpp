// Reading the name rules and joining the diary's names by them.
#include "read/name_rules.h"

#include <algorithm>

namespace {

// Parses the user's name rules and applies them to the diary's exercise names. Rule text becomes
// pairs of names to join and a list of body-weight names; applySameNames turns the pairs into an
// index per name, and markBodyWeightNames sets a flag per name from the list and from built-in
// words. Rules match a name exactly, byte for byte, while the built-in words are sought in a
// folded form.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t start = text.find_first_not_of(blanks);
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// The name with ASCII letters in lower case, full-width ASCII as ASCII, and every character
// that is no letter or digit as a blank.
std::string folded(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // U+FF01..U+FF5E: EF BC 81..EF BC BF, EF BD 80..EF BD 9E.
        if (c == 0xEF && i + 2 < name.size()) {
            unsigned char b = static_cast<unsigned char>(name[i + 1]), t = static_cast<unsigned char>(name[i + 2]);
            if ((b == 0xBC && t >= 0x81) || (b == 0xBD && t <= 0x9E)) {
                // Maps the full-width forms onto 0x21..0x7E. For "Ａ" (EF BC A1) this is 0xA1 -
                // 0x81 + 0x21 = 0x41, "A", which the next step lowers; for "ａ" (EF BD 81) it is
                // 0x01 + 0x3F + 0x21 = 0x61, "a".
                c = static_cast<unsigned char>((b == 0xBC ? t - 0x81 : t - 0x80 + 0x3F) + 0x21);
                i += 2;
            }
        }
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        // Bytes from 0x80 up are kept so that Japanese words stay whole for the search; an
        // ideographic space is therefore kept too and does not part words.
        bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80;
        out.push_back(word ? static_cast<char>(c) : ' ');
    }
    return out;
}

int64_t nameIndex(const Diary& diary, const std::string& name) {
    for (size_t i = 0; i < diary.names.size(); ++i) {
        if (diary.names[i] == name) return static_cast<int64_t>(i);
    }
    return -1;
}

}  // namespace

bool parseSameRule(const std::string& text, std::pair<std::string, std::string>& rule) {
    size_t at = text.find('=');
    if (at == std::string::npos) return false;
    rule.first = trimmed(text.substr(0, at));
    rule.second = trimmed(text.substr(at + 1));
    // The split is at the first "=", so a second one can only be in the right-hand name: "A=B=C"
    // is refused. `rule` is overwritten even when the result is false.
    return !rule.first.empty() && !rule.second.empty() && rule.second.find('=') == std::string::npos;
}

// Stops at the first line it cannot use. Rules from the lines before it are already in `rules` by
// then, and badLine is set only on failure.
bool parseNameRules(const std::string& text, NameRules& rules, int& badLine) {
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = trimmed(text.substr(start, end - start));
        ++number;
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        // Only the first colon parts kind from name, so "bodyweight: A: B" gives the name "A: B".
        size_t colon = line.find(':');
        std::string kind = colon == std::string::npos ? "" : trimmed(line.substr(0, colon));
        std::string rest = colon == std::string::npos ? "" : trimmed(line.substr(colon + 1));
        std::pair<std::string, std::string> rule;
        if (kind == "same" && parseSameRule(rest, rule)) {
            rules.same.push_back(rule);
        } else if (kind == "bodyweight" && !rest.empty()) {
            rules.bodyWeight.push_back(rest);
        } else {
            badLine = number;
            return false;
        }
    }
    return true;
}

bool knownBodyWeightName(const std::string& name) {
    std::string text = folded(name);
    // Must come before the word searches: "Assisted Pull-up" would otherwise match as "pull"
    // followed by "up", though assistance takes load off the body weight.
    if (text.find("assist") != std::string::npos || text.find("アシスト") != std::string::npos) return false;
    for (const char* word : {"懸垂", "チンニング", "ディップス"}) {
        if (text.find(word) != std::string::npos) return true;
    }
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // Whole words are compared, so "dip" does not match inside a longer word, and "pull" or "chin"
    // counts only with "up" or "ups" right after it. "Pull-Up" has been folded to "pull up" and
    // matches.
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "pullup" || w == "pullups" || w == "chinup" || w == "chinups" || w == "dip" || w == "dips") return true;
        bool next = i + 1 < words.size() && (words[i + 1] == "up" || words[i + 1] == "ups");
        if ((w == "pull" || w == "chin") && next) return true;
    }
    return false;
}

void markBodyWeightNames(Diary& diary, const NameRules& rules) {
    // One flag per name present now; a name that applySameNames adds later would have no entry.
    diary.bodyWeight.assign(diary.names.size(), false);
    bool any = false;
    for (size_t i = 0; i < diary.names.size(); ++i) {
        bool marked = knownBodyWeightName(diary.names[i]) ||
                      std::find(rules.bodyWeight.begin(), rules.bodyWeight.end(), diary.names[i]) != rules.bodyWeight.end();
        diary.bodyWeight[i] = marked;
        any = any || marked;
    }
    if (!any) diary.bodyWeight.clear();
}

void applySameNames(Diary& diary, const NameRules& rules) {
    // For each name the index it is joined to directly, or -1. Chains are allowed, and a later
    // rule for the same left-hand name replaces the earlier one.
    std::vector<int64_t> target(diary.names.size(), -1);
    for (const auto& rule : rules.same) {
        int64_t from = nameIndex(diary, rule.first);
        if (from < 0 || rule.first == rule.second) continue;
        int64_t to = nameIndex(diary, rule.second);
        if (to < 0) {
            // The joined name need not occur in any file. It is added as a name of its own, and
            // names, nameBytes and target must grow together because they share the index.
            to = static_cast<int64_t>(diary.names.size());
            diary.names.push_back(rule.second);
            diary.nameBytes.push_back(fileText(diary, rule.second, 0));
            target.push_back(-1);
        }
        // A rule that would close a circle (B=A after A=B) is passed over.
        bool circle = false;
        // Follows the chain from `to` to its end. Finding `from` on it means the new link would
        // close a ring, and the loop below that looks for the end of each chain would never
        // finish.
        for (int64_t at = to; at >= 0 && !circle; at = target[static_cast<size_t>(at)]) circle = at == from;
        if (!circle) target[static_cast<size_t>(from)] = to;
    }
    diary.sameAs.resize(diary.names.size());
    diary.joins.clear();
    // With A=B and B=C, both A and B end at C: sameAs holds C's index for all three, and joins
    // lists A with C and B with C.
    for (size_t i = 0; i < diary.names.size(); ++i) {
        size_t at = i;
        while (target[at] >= 0) at = static_cast<size_t>(target[at]);
        diary.sameAs[i] = static_cast<uint32_t>(at);
        if (at != i) diary.joins.emplace_back(static_cast<uint32_t>(i), static_cast<uint32_t>(at));
    }
}
