// Walking the PATH arguments for month files.
#include "read/month_files.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/console.h"
#include "platform/file_access.h"

namespace {

// One Walk serves all arguments of a call. `seen` holds the identities of the files taken so far,
// which is how a file named directly and found again below a folder is recognised; the two
// references write straight into the caller's vectors.
struct Walk {
    std::vector<FoundFile>& files;
    std::vector<PathArgument>& findings;
    std::set<std::string> seen;
};

// Where a walk below one argument is: the path to give the platform and the one to show.
struct Place {
    std::string path;
    std::string outputPath;
    // Handed down unchanged to each level, so that one path does not mix two separators below its
    // argument.
    char separator;
};

std::string joined(const std::string& folder, const std::string& name, char separator) {
    // With a single argument the output path starts empty, and this keeps a separator from
    // appearing in front: "a.pjt", not "/a.pjt". A folder that already ends in a separator does
    // not get a second one.
    if (folder.empty()) return name;
    return endsWithSeparator(folder) ? folder + name : folder + separator + name;
}

void addFile(Walk& walk, const std::string& path, const std::string& outputPath, int& count) {
    if (walk.seen.insert(fileIdentity(path)).second) walk.files.push_back({path, shown(outputPath)});
    // Counted even when the file was taken before. Otherwise a folder whose files were all reached
    // through an earlier argument would be reported as having no month file.
    ++count;
}

void addProblem(Walk& walk, const std::string& path, const std::string& outputPath, PathFinding finding) {
    walk.findings.push_back({path, shown(outputPath), finding});
}

// To be called only with a status other than Ok, which would come out as Unreadable too.
PathFinding listingProblem(ListStatus status) {
    return status == ListStatus::NoAccess ? PathFinding::NoAccess : PathFinding::Unreadable;
}

// The month files below a folder; a subfolder that cannot be listed and a .pjt link that
// leads nowhere are findings of their own.
ListStatus walkFolder(Walk& walk, const Place& folder, int& count) {
    std::vector<FolderEntry> entries;
    ListStatus status = listFolder(folder.path, entries);
    // The failure is returned and not recorded here, because the caller knows where it belongs:
    // the walk above adds a finding for the subfolder, while collectMonthFiles enters it in the
    // argument's own finding.
    if (status != ListStatus::Ok) return status;
    std::vector<std::pair<std::string, FolderEntry>> sorted;
    sorted.reserve(entries.size());
    // The name is converted while the entry is still whole: std::move is only a cast, and the
    // entry is emptied when the pair is built, after both arguments have been evaluated.
    for (FolderEntry& entry : entries) sorted.emplace_back(shown(entry.name), std::move(entry));
    // Plain string order, not numeric: "10.pjt" comes before "2.pjt". The order also matters for
    // the result, as the first file found wins between files changed at the same moment.
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& item : sorted) {
        const FolderEntry& entry = item.second;
        Place below{joined(folder.path, entry.name, folder.separator),
                    joined(folder.outputPath, entry.name, folder.separator), folder.separator};
        switch (entry.kind) {
        case EntryKind::Folder: {
            ListStatus sub = walkFolder(walk, below, count);
            // A subfolder that fails does not end the walk; its neighbours are still read.
            if (sub != ListStatus::Ok) addProblem(walk, below.path, below.outputPath, listingProblem(sub));
            break;
        }
        case EntryKind::File:
            if (hasMonthFileExtension(entry.name)) addFile(walk, below.path, below.outputPath, count);
            break;
        case EntryKind::BrokenLink:
        case EntryKind::LinkLoop:
            // Links that lead nowhere matter only when their name promises a month file; others
            // are passed over silently, like files with another extension.
            if (hasMonthFileExtension(entry.name))
                addProblem(walk, below.path, below.outputPath,
                           entry.kind == EntryKind::LinkLoop ? PathFinding::LinkLoop : PathFinding::BrokenLink);
            break;
        }
    }
    return ListStatus::Ok;
}

// The name an argument's own folder goes by in the outputs: its last name, or that of the
// folder it stands for ("." and ".." have none of their own).
std::string argumentName(const std::string& argument) {
    std::string name = lastName(argument);
    if (name.empty() || name == "." || name == "..") name = folderName(argument);
    return name;
}

}  // namespace

// Only the name is lowered, so an extension holding a capital would never match. "A.PJT" ends in
// ".PJT", which becomes ".pjt" and matches; a name that is nothing but ".pjt" matches as well.
bool hasExtension(const std::string& name, const char* extension) {
    size_t length = std::strlen(extension);
    if (name.size() < length) return false;
    std::string end = name.substr(name.size() - length);
    for (char& c : end) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return end == extension;
}

bool hasMonthFileExtension(const std::string& name) { return hasExtension(name, ".pjt"); }

bool collectMonthFiles(const std::vector<std::string>& arguments, std::vector<FoundFile>& files,
                       std::vector<PathArgument>& findings) {
    files.clear();
    findings.clear();
    Walk walk{files, findings, {}};
    bool several = arguments.size() > 1;
    for (const std::string& argument : arguments) {
        // The position is kept, not a reference: walking the folder may append findings, which can
        // move the vector's storage and leaves this argument's entry no longer the last.
        size_t at = findings.size();
        findings.push_back({argument, shown(argumentName(argument)), PathFinding::Found});
        int count = 0;
        PathFinding finding = PathFinding::Found;
        switch (pathKind(argument)) {
        case PathKind::Missing: finding = PathFinding::Missing; break;
        case PathKind::BrokenLink: finding = PathFinding::BrokenLink; break;
        case PathKind::LinkLoop: finding = PathFinding::LinkLoop; break;
        // No extension is asked for here, unlike inside a folder.
        case PathKind::File: addFile(walk, argument, lastName(argument), count); break;
        case PathKind::Folder: {
            Place place{argument, several ? argumentName(argument) : std::string(), separatorBelow(argument)};
            ListStatus status = walkFolder(walk, place, count);
            if (status != ListStatus::Ok)
                finding = listingProblem(status);
            else if (count == 0)
                finding = PathFinding::NoMonthFile;
            break;
        }
        case PathKind::Other: finding = PathFinding::Unreadable; break;
        }
        findings[at].finding = finding;
    }
    // The vector was emptied at the start, so this speaks of the present call alone; it can be
    // true although some arguments failed.
    return !files.empty();
}
