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
    NoAccess,     // a folder that may not be read
    BrokenLink,   // a link whose target is missing
    LinkLoop,     // a link that leads round in a circle
};

// A path as the outputs name it: below the PATH argument it was found in (with the name of
// that argument's folder first when several PATHs are given), so that a report handed to
// someone else holds no folder above the diary's, such as the user's home.
struct FoundFile {
    std::string path;        // as the platform takes it
    std::string outputPath;  // UTF-8
};

// A PATH argument that gave no file, or a subfolder or a link below one that could not be
// followed.
struct PathArgument {
    std::string path;        // as given, or as found below the argument
    std::string outputPath;  // UTF-8, as for FoundFile
    PathFinding finding = PathFinding::Found;
};

// Collects the files in the order of the arguments; inside a folder by name (compared in
// UTF-8, so the order is the same on every platform), each subfolder's files where its name
// comes. A path inside a folder is the folder's path, a separator and the names below it;
// the separator is the platform's, except on Windows for an argument written with "/" and
// without "\", whose files are named with "/" too. A file reached twice (named twice, or
// through a second name of it) is taken once. `findings` gets one entry per argument, and
// one for each subfolder or .pjt link below them that could not be followed. False when no
// argument gave a file.
bool collectMonthFiles(const std::vector<std::string>& arguments, std::vector<FoundFile>& files,
                       std::vector<PathArgument>& findings);

// True for a name ending in ".pjt", in any case.
bool hasMonthFileExtension(const std::string& name);
// Whether a name ends in an extension (given in lower case), ignoring the case of ASCII letters.
bool hasExtension(const std::string& name, const char* extension);

#endif
