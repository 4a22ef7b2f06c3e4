// Walking the PATH arguments for month files.
#include "read/month_files.h"

#include <algorithm>
#include <set>

#include "platform/console.h"
#include "platform/file_access.h"
#include "text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <climits>
#include <cstdlib>
#endif

namespace {

// The separator for the files found below an argument.
char separatorFor(const std::string& argument) {
#ifdef _WIN32
    bool slash = false;
    for (size_t i = 0; i < argument.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(argument[i]);
        if (isLeadByte(byte) && i + 1 < argument.size()) {
            ++i;
            continue;
        }
        if (byte == '\\') return '\\';
        if (byte == '/') slash = true;
    }
    return slash ? '/' : '\\';
#else
    (void)argument;
    return '/';
#endif
}

// A key that is the same for two spellings of one file, so that it is read once.
std::string identityOf(const std::string& path) {
#ifdef _WIN32
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    std::string key = length > 0 && length < sizeof full ? std::string(full, length) : path;
    for (size_t i = 0; i < key.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(key[i]);
        if (isLeadByte(byte)) {
            ++i;
        } else if (byte >= 'A' && byte <= 'Z') {
            key[i] = static_cast<char>(byte - 'A' + 'a');
        } else if (byte == '/') {
            key[i] = '\\';
        }
    }
    return key;
#else
    char full[PATH_MAX];
    if (realpath(path.c_str(), full) != nullptr) return full;
    return path;
#endif
}

struct Walk {
    std::vector<std::string>& files;
    std::set<std::string> seen;
};

void addFile(Walk& walk, const std::string& path, int& count) {
    if (walk.seen.insert(identityOf(path)).second) walk.files.push_back(path);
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
            if (!walkFolder(walk, argument, separatorFor(argument), count))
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
