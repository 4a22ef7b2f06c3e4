// Files and folders as the report needs them: what a path names, the entries of a folder,
// reading a whole file up to a size bound, and writing an output through a temporary file
// that is renamed into place, so that a failed run never leaves half a file behind. Paths
// are UTF-8 on Windows (they go to the wide-character functions, so that names CP932
// cannot hold are found too) and the platform's bytes as given natively.
#ifndef STHENOLOG_REPORT_FILE_ACCESS_H
#define STHENOLOG_REPORT_FILE_ACCESS_H

#include <cstdint>
#include <string>
#include <vector>

// The bound of the diary's own Open: no month file it writes comes near it.
constexpr uint64_t kMaxMonthFileSize = 256ull * 1024 * 1024;

enum class PathKind {
    Missing,
    File,
    Folder,
    Other,       // a device, a pipe, a socket
    BrokenLink,  // a symbolic link whose target is missing
    LinkLoop,    // a symbolic link that leads round in a circle
};
PathKind pathKind(const std::string& path);

enum class EntryKind { File, Folder, BrokenLink, LinkLoop };

struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::File;
};

enum class ListStatus {
    Ok,
    NoAccess,  // the folder may not be read
    Failed,    // it could not be listed for another reason
};

// The entries of a folder, without "." and "..". Links to folders are left out, so that a
// walk through the folders never runs in a circle; a link to a file is the file.
ListStatus listFolder(const std::string& folder, std::vector<FolderEntry>& entries);

enum class ReadStatus {
    Ok,
    CannotOpen,  // missing, no rights, or not a plain file (a folder, a device, a pipe)
    TooLarge,    // above the bound; nothing was read
    NoMemory,
};

// Reads the whole file; `modified` gets its time of last change in nanoseconds since 1970,
// and `identity`, when given, the file's fileIdentity where it has a file number (else it is
// left empty).
ReadStatus readFileBounded(const std::string& path, uint64_t limit, std::string& bytes,
                           int64_t& modified, std::string* identity = nullptr);

// Reads at most `count` bytes from the start of a plain file (fewer when it is shorter);
// false when it cannot be opened or read, or is no plain file.
bool readFileStart(const std::string& path, size_t count, std::string& bytes);

// The local date and time of such a stamp, "YYYY-MM-DD HH:MM:SS".
std::string localTimeText(int64_t modified);

enum class WriteStatus {
    Ok,
    NoFolder,     // the folder of the path does not exist
    IsFolder,     // the path names a folder
    ReadOnly,     // the path names a file that may not be written
    CannotCreate, // the folder takes no new file (no rights)
    PathTooLong,  // the temporary name beside the output would pass the platform's path limit
    WriteFailed,  // a write, the flush, the close or the rename failed (a full disk)
};

// An open file of the platform: a HANDLE on Windows, a descriptor natively.
#ifdef _WIN32
using FileHandle = void*;
#else
using FileHandle = int;
#endif
// Writes all the bytes to an open file, in pieces of at most 64 KB; false on a failed write.
bool writeAllBytes(FileHandle file, const std::string& bytes);

// For tests: the n-th piece written from now on (1 = the next) fails as on a full disk;
// 0 turns that off.
void failNthWriteForTesting(int n);

// Writes the bytes to a temporary file in the folder of `path`, flushes and closes it, and
// only then renames it to `path`; a file it replaces keeps its permission bits. On failure
// `path` is untouched and the temporary file gone. A path that names a device or a pipe is
// written to directly.
WriteStatus writeFileReplacing(const std::string& path, const std::string& bytes);

// The same written as it goes: openOutputFile makes the temporary file (or opens the device),
// writeOutputPiece adds bytes to it, and finishOutputFile puts it in place (keep) or removes
// it. Every opened output must be finished once.
struct OutputFile {
    std::string path;
    std::string temporary;  // empty when the path is written to directly
    FileHandle handle{};
    bool open = false;
    bool failed = false;    // a write failed: the rest is not written, and finishing fails
};
WriteStatus openOutputFile(const std::string& path, OutputFile& file);
// False once a write failed.
bool writeOutputPiece(OutputFile& file, const std::string& bytes);
WriteStatus finishOutputFile(OutputFile& file, bool keep);

// The separator the platform puts between folder and name, and whether a path ends in one.
char nativeSeparator();
bool endsWithSeparator(const std::string& path);
// The folder part of a path, "." when it has none; the last name of a path.
std::string folderOf(const std::string& path);
std::string lastName(const std::string& path);
// The folder of the running program.
std::string programFolder();

// The separator for the paths of the files found below a folder argument: the platform's,
// except on Windows for an argument written with "/" and without "\", whose files are named
// with "/" too.
char separatorBelow(const std::string& argument);
// A key that is the same for every path of one file (two spellings, a hard link), so that it
// is read once: its device and file number, else its full path.
std::string fileIdentity(const std::string& path);
// The last name of a folder's full path: "diary" for "." inside /home/u/diary.
std::string folderName(const std::string& folder);

// The project folder of the diary whose program lies in `programFolder`: the one its
// settings (setting.ini beside it) name, else the folder "project" beside it.
std::string diaryProjectFolder(const std::string& programFolder);

#endif
