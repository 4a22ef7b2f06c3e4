// Writing the month files of an import, all or none, and never over a file that exists: each
// month goes to a temporary file in the target folder first; only when every one is written
// whole are they renamed to their names, by a rename that fails where the name is taken. A
// failure, or a stop from outside (Ctrl+C, SIGTERM, the console closed), removes the
// temporary files and the month files the run already put in place.
#ifndef STHENOLOG_REPORT_NEW_FILES_H
#define STHENOLOG_REPORT_NEW_FILES_H

#include <string>
#include <vector>

struct StagedFile {
    std::string temporary;
    std::string target;
};

struct NewFileSet {
    std::string folder;
    std::vector<StagedFile> staged;
    std::vector<std::string> placed;  // targets already renamed into place
};

enum class NewFileStatus {
    Ok,
    Exists,       // the name was taken (by a file that appeared after the check)
    CannotWrite,  // a temporary file could not be made, written, flushed or renamed
    PathTooLong,  // the temporary name beside the file would pass the platform's path limit
};

// Writes the bytes to a temporary file in the set's folder that is to become `name`; the
// target's path is put in `target`.
NewFileStatus stageNewFile(NewFileSet& set, const std::string& name, const std::string& bytes);
// Renames every staged file to its name. On failure `failed` is the path that could not be
// put in place, and nothing of the set is left.
NewFileStatus commitNewFiles(NewFileSet& set, std::string& failed);
// Removes what the set has written so far: its temporary files and the files it placed.
void discardNewFiles(NewFileSet& set);

// For tests: the n-th rename of a staged file into place from now on (1 = the next) fails as
// a rename the file system refuses; 0 turns that off.
void failNthRenameForTesting(int n);

// The path of a name in a folder, with the platform's separator.
std::string pathIn(const std::string& folder, const std::string& name);

enum class FolderStatus { Exists, Created, NotFolder, CannotCreate };
// Makes the folder and the folders above it that are missing, unless it is there already;
// `made` gets the folders it made, the deepest last. `failed` names the folder that could not
// be made, or the part of the path that is no folder.
FolderStatus makeFolders(const std::string& folder, std::vector<std::string>& made, std::string& failed);
// Removes the folders the run made (as makeFolders gave them), each when it is empty; or
// keeps them, once the month files are in place.
void removeMadeFolders(const std::vector<std::string>& made);
void keepMadeFolders(const std::vector<std::string>& made);

#endif
