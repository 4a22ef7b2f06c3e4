// The month files that the PATH arguments name: a file stands for itself whatever its name, a
// folder for the .pjt files in it and in its subfolders (a folder named x.pjt is a folder).
#ifndef STHENOLOG_REPORT_MONTH_FILES_H
#define STHENOLOG_REPORT_MONTH_FILES_H

#include <string>
#include <vector>

enum class PathFinding {
    Found,        // the argument gave at least one file
    Missing,      // nothing of that name
    NoMonthFile,  // a folder without any .pjt file in it or below it
    Unreadable,   // a folder that cannot be listed, or something that is neither file nor folder
};

struct PathArgument {
    std::string path;  // as given
    PathFinding finding = PathFinding::Found;
};

// Collects the files in the order of the arguments; inside a folder by name (compared in
// UTF-8, so the order is the same on every platform), each subfolder's files where its name
// comes. A path inside a folder is the folder's path, a separator and the names below it;
// the separator is the platform's, except on Windows for an argument written with "/" and
// without "\", whose files are named with "/" too.
// A file named twice is taken once. False when no argument gave a file.
bool collectMonthFiles(const std::vector<std::string>& arguments, std::vector<std::string>& files,
                       std::vector<PathArgument>& findings);

// True for a name ending in ".pjt", in any case.
bool hasMonthFileExtension(const std::string& name);

#endif
