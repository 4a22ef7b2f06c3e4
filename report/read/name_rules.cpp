// Reading the name rules and joining the diary's names by them.
#include "read/name_rules.h"

namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t start = text.find_first_not_of(blanks);
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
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
    return !rule.first.empty() && !rule.second.empty() && rule.second.find('=') == std::string::npos;
}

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

void applySameNames(Diary& diary, const NameRules& rules) {
    std::vector<int64_t> target(diary.names.size(), -1);
    for (const auto& rule : rules.same) {
        int64_t from = nameIndex(diary, rule.first);
        if (from < 0 || rule.first == rule.second) continue;
        int64_t to = nameIndex(diary, rule.second);
        if (to < 0) {
            to = static_cast<int64_t>(diary.names.size());
            diary.names.push_back(rule.second);
            diary.nameBytes.push_back(fileText(diary, rule.second, 0));
            target.push_back(-1);
        }
        // A rule that would close a circle (B=A after A=B) is passed over.
        bool circle = false;
        for (int64_t at = to; at >= 0 && !circle; at = target[static_cast<size_t>(at)]) circle = at == from;
        if (!circle) target[static_cast<size_t>(from)] = to;
    }
    diary.sameAs.resize(diary.names.size());
    diary.joins.clear();
    for (size_t i = 0; i < diary.names.size(); ++i) {
        size_t at = i;
        while (target[at] >= 0) at = static_cast<size_t>(target[at]);
        diary.sameAs[i] = static_cast<uint32_t>(at);
        if (at != i) diary.joins.emplace_back(static_cast<uint32_t>(i), static_cast<uint32_t>(at));
    }
}
