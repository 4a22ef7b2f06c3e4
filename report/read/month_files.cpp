// Walking the PATH arguments for month files.
#include "read/month_files.h"

#include <algorithm>
#include <set>

#include "platform/console.h"
#include "platform/file_access.h"

namespace {

struct Walk {
    std::vector<std::string>& files;
    std::set<std::string> seen;
};

void addFile(Walk& walk, const std::string& path, int& count) {
    if (walk.seen.insert(fileIdentity(path)).second) walk.files.push_back(path);
    ++count;
}

// The month files below a folder; false when the folder cannot be listed.
bool walkFolder(Walk& walk, const std::string& folder, char separator, int& count) {
    std::vector<FolderEntry> entries;
    if (!listFolder(folder, entries)) return false;
    std::vector<std::pair<std::string, FolderEntry>> sorted;
    sorted.reserve(entries.size());
    for (FolderEntry& entry : entries) sorted.emplace_back(shown(entry.name), std::move(entry));
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::string base = endsWithSeparator(folder) ? folder : folder + separator;
    for (const auto& item : sorted) {
        const FolderEntry& entry = item.second;
        if (entry.folder) {
            walkFolder(walk, base + entry.name, separator, count);  // an unreadable one is left out
        } else if (hasMonthFileExtension(entry.name)) {
            addFile(walk, base + entry.name, count);
        }
    }
    return true;
}

}  // namespace

bool hasMonthFileExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return end == ".pjt";
}

bool collectMonthFiles(const std::vector<std::string>& arguments, std::vector<std::string>& files,
                       std::vector<PathArgument>& findings) {
    files.clear();
    findings.clear();
    Walk walk{files, {}};
    for (const std::string& argument : arguments) {
        PathArgument finding;
        finding.path = argument;
        int count = 0;
        switch (pathKind(argument)) {
        case PathKind::Missing:
            finding.finding = PathFinding::Missing;
            break;
        case PathKind::File:
            addFile(walk, argument, count);
            break;
        case PathKind::Folder:
            if (!walkFolder(walk, argument, separatorBelow(argument), count))
                finding.finding = PathFinding::Unreadable;
            else if (count == 0)
                finding.finding = PathFinding::NoMonthFile;
            break;
        case PathKind::Other:
            finding.finding = PathFinding::Unreadable;
            break;
        }
        findings.push_back(finding);
    }
    return !files.empty();
}
