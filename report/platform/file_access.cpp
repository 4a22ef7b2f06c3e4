// Files and folders through the platform: Win32 on Windows (the wide-character functions,
// UTF-8 paths converted for them), POSIX natively.
#include "platform/file_access.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/interruption.h"
#include "platform/wide_paths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Writes go out in pieces of this size, so that a failure can strike in the middle of a file.
constexpr size_t kWritePiece = 64 * 1024;
// Counts down to the piece that fails, shared by all callers of writeAllBytes; 0 means off. Set to
// 3, two pieces go through, the third fails and the count rests at 0, so that later pieces succeed
// again.
int writesUntilFailure = 0;

// True when the test seam says this piece fails.
bool failsForTesting() { return writesUntilFailure > 0 && --writesUntilFailure == 0; }

// A drive's colon is no separator here, so folderOf and lastName deal with "C:name" themselves.
bool isSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

// The position after the last separator of the path, or npos when it has none. In UTF-8
// no byte of a character beyond ASCII is a separator.
size_t afterLastSeparator(const std::string& path) {
    // A found separator gives at least 1: "/" gives 1 and "a/b" gives 2. folderOf relies on this
    // when it subtracts one.
    size_t after = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        if (isSeparator(path[i])) after = i + 1;
    }
    return after;
}

}  // namespace

void failNthWriteForTesting(int n) { writesUntilFailure = n > 0 ? n : 0; }

char nativeSeparator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

bool endsWithSeparator(const std::string& path) {
    // True when nothing follows the last separator: "a/b/" gives position 4 of 4, "a/b" only 2 of
    // 3.
    return !path.empty() && afterLastSeparator(path) == path.size();
}

// Works on the text alone and asks the file system nothing: "a/b.html" gives "a", "name" gives "."
// and "a/b/" gives "a/b".
std::string folderOf(const std::string& path) {
    size_t after = afterLastSeparator(path);
    if (after == std::string::npos) {
#ifdef _WIN32
        // Such a name is relative to the current folder of that drive, so "." could point to a
        // different drive.
        if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);  // "C:name"
#endif
        return ".";
    }
    // For "/x" the position is 1 and the length 0, which the root rule raises to 1, giving "/".
    // For "C:\x" they are 3 and 2, raised to 3, giving "C:\".
    size_t length = after - 1;  // without the separator
    // A separator that is the root keeps itself: "/" natively, "\" and "C:\" on Windows.
    if (length == 0 || (length == 2 && path[1] == ':')) ++length;
    return path.substr(0, length);
}

// Separators at the end are dropped first, so "a/b//" gives "b". The trimming stops at one
// character, so "/" stays as it is and its name comes out empty.
std::string lastName(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && endsWithSeparator(trimmed)) trimmed.pop_back();
    size_t after = afterLastSeparator(trimmed);
    if (after == std::string::npos) {
#ifdef _WIN32
        if (trimmed.size() >= 2 && trimmed[1] == ':') return trimmed.substr(2);
#endif
        return trimmed;
    }
    return trimmed.substr(after);
}

char separatorBelow(const std::string& argument) {
#ifdef _WIN32
    bool slash = false;
    // A single backslash decides at once, even after slashes, so "a/b\c" gets "\". An argument
    // without any separator, such as "diary", gets "\" as well.
    for (char c : argument) {
        if (c == '\\') return '\\';
        if (c == '/') slash = true;
    }
    return slash ? '/' : '\\';
#else
    (void)argument;
    return '/';
#endif
}

#ifdef _WIN32

namespace {

// A file's identity by its volume and file number (fileIdentity).
std::string fileKey(const BY_HANDLE_FILE_INFORMATION& info) {
    // The longest key is "file:" with three numbers of eight hex digits, two colons and the
    // closing null, 32 characters in all, so it is never cut.
    char key[64];
    std::snprintf(key, sizeof key, "file:%lx:%lx:%lx", static_cast<unsigned long>(info.dwVolumeSerialNumber),
                  static_cast<unsigned long>(info.nFileIndexHigh), static_cast<unsigned long>(info.nFileIndexLow));
    return key;
}

int64_t stampOf(const FILETIME& time) {
    // The two 32-bit halves are joined through the union. A value of 116444736000000000 becomes 0,
    // and one second later, 10000000 steps more, becomes 1000000000.
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    // 100-nanosecond steps since 1601 to nanoseconds since 1970.
    return (static_cast<int64_t>(value.QuadPart) - 116444736000000000LL) * 100;
}

// The result can take a name or a pattern directly behind it; the empty folder stands for the
// current one.
std::string withSeparator(const std::string& folder) {
    if (folder.empty()) return ".\\";
    return endsWithSeparator(folder) ? folder : folder + "\\";
}

std::string fullPath(const std::string& path) {
    std::wstring wide = widePath(path);
    // With no buffer the call returns the length needed including the closing null; the second
    // call returns it without the null, hence the resize. For "C:\a" these are 5 and 4. When the
    // first call fails, the path stays as given.
    DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    length = GetFullPathNameW(wide.c_str(), length, &full[0], nullptr);
    full.resize(length);
    return utf8Path(full);
}

}  // namespace

PathKind pathKind(const std::string& path) {
    DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    // Any failure of the query counts as Missing, also one for lack of rights. BrokenLink and
    // LinkLoop are never returned on Windows.
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return PathKind::Other;
    return PathKind::File;
}

// The entries come in the order the search delivers them; a caller that needs a fixed order has to
// sort them.
ListStatus listFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(widePath(withSeparator(folder) + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // The folder exists but nothing matched, as in the empty root of a drive, which has no "."
        // entry. A folder that does not exist gives a different error and ends as Failed.
        if (error == ERROR_FILE_NOT_FOUND) return ListStatus::Ok;
        return error == ERROR_ACCESS_DENIED ? ListStatus::NoAccess : ListStatus::Failed;
    }
    do {
        if (std::wcscmp(found.cFileName, L".") == 0 || std::wcscmp(found.cFileName, L"..") == 0) continue;
        bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Junctions and symbolic links to folders carry the reparse attribute; following one could
        // lead back to a folder above. A file with that attribute stays in the list.
        if (isFolder && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        entries.push_back({utf8Path(found.cFileName), isFolder ? EntryKind::Folder : EntryKind::File});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return ListStatus::Ok;
}

// The results are cleared first, so `bytes` is empty after every failure. With TooLarge and
// NoMemory, `modified` and perhaps `identity` are already set, because they are taken before the
// size is judged.
ReadStatus readFileBounded(const std::string& path, uint64_t limit, std::string& bytes,
                           int64_t& modified, std::string* identity) {
    bytes.clear();
    modified = 0;
    if (identity != nullptr) identity->clear();
    // Shared with every other use, so that a program saving the file over it (a rename onto
    // it) is never kept from doing so while it is read.
    HANDLE file = CreateFileW(widePath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ReadStatus::CannotOpen;
    LARGE_INTEGER size = {};
    FILETIME written = {};
    // A device such as NUL can be opened too; the type check turns it away before its size or
    // content is used.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) ||
        !GetFileTime(file, nullptr, nullptr, &written)) {
        CloseHandle(file);
        return ReadStatus::CannotOpen;
    }
    modified = stampOf(written);
    // A file number of 0 counts as none, since a key made from it could be the same for unrelated
    // files. fileIdentity keeps the same rule, so the keys of both agree.
    BY_HANDLE_FILE_INFORMATION info;
    if (identity != nullptr && GetFileInformationByHandle(file, &info) != FALSE &&
        (info.nFileIndexHigh != 0 || info.nFileIndexLow != 0))
        *identity = fileKey(info);
    // A file of exactly `limit` bytes is still read. The comparison comes before the buffer is
    // made, so a huge file costs no memory.
    if (static_cast<uint64_t>(size.QuadPart) > limit) {
        CloseHandle(file);
        return ReadStatus::TooLarge;
    }
    // Running out of memory becomes a status, so that the handle is closed and the caller can go
    // on with other files.
    try {
        bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        CloseHandle(file);
        return ReadStatus::NoMemory;
    }
    size_t offset = 0;
    bool ok = true;
    // One call may deliver less than asked for, so the loop goes on from `offset`. It stops at the
    // size found above; bytes added to the file meanwhile are not read.
    while (ok && offset < bytes.size()) {
        DWORD got = 0;
        ok = ReadFile(file, &bytes[offset], static_cast<DWORD>(bytes.size() - offset), &got,
                      nullptr) != FALSE;
        if (ok && got == 0) break;  // the file became shorter while it was read
        offset += got;
    }
    CloseHandle(file);
    // Cuts the zeros that no read has filled: when a file of 100 bytes shrinks to 60 during the
    // reading, 60 bytes remain and the result is still Ok.
    bytes.resize(offset);
    if (!ok) {
        bytes.clear();
        return ReadStatus::CannotOpen;
    }
    return ReadStatus::Ok;
}

bool readFileStart(const std::string& path, size_t count, std::string& bytes) {
    bytes.clear();
    HANDLE file = CreateFileW(widePath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // For anything but a disk file the loop does not run, and the common end closes the handle and
    // leaves `bytes` empty.
    bool ok = GetFileType(file) == FILE_TYPE_DISK;
    bytes.resize(count);
    size_t offset = 0;
    while (ok && offset < count) {
        DWORD got = 0;
        ok = ReadFile(file, &bytes[offset], static_cast<DWORD>(count - offset), &got, nullptr) != FALSE;
        // The end of the file is a success: with `count` 16, a file of 10 bytes gives 10 bytes and
        // true, an empty one no bytes and true.
        if (ok && got == 0) break;
        offset += got;
    }
    CloseHandle(file);
    bytes.resize(ok ? offset : 0);
    return ok;
}

std::string localTimeText(int64_t modified) {
    ULARGE_INTEGER value;
    // The reverse of stampOf: nanoseconds since 1970 become 100-nanosecond steps since 1601.
    // Fractions of a second do not show in the text.
    value.QuadPart = static_cast<ULONGLONG>(modified / 100 + 116444736000000000LL);
    FILETIME time;
    time.dwLowDateTime = value.LowPart;
    time.dwHighDateTime = value.HighPart;
    SYSTEMTIME utc, local;
    if (!FileTimeToSystemTime(&time, &utc) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.wYear, local.wMonth, local.wDay,
                  local.wHour, local.wMinute, local.wSecond);
    return text;
}

// 150000 bytes go out as pieces of 65536, 65536 and 18928. An empty text writes nothing, succeeds
// and leaves the test countdown as it is.
bool writeAllBytes(FileHandle file, const std::string& bytes) {
    size_t offset = 0;
    while (offset < bytes.size()) {
        size_t left = bytes.size() - offset;
        DWORD chunk = static_cast<DWORD>(left < kWritePiece ? left : kWritePiece);
        DWORD done = 0;
        // Asked before the write, so the failing piece leaves no bytes in the file while the
        // pieces before it stay there, as when a disk fills up midway.
        if (failsForTesting()) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        if (!WriteFile(file, bytes.data() + offset, chunk, &done, nullptr) || done != chunk) return false;
        offset += chunk;
    }
    return true;
}

// The checks run before anything is created, so a status other than Ok leaves `output` closed with
// nothing to finish. After Ok the caller owes one finishOutputFile.
WriteStatus openOutputFile(const std::string& path, OutputFile& output) {
    output = OutputFile();
    output.path = path;
    std::wstring target = widePath(path);
    DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return WriteStatus::IsFolder;
    // A device (NUL, CON) is written to as it is: there is nothing to replace.
    HANDLE existing = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Opening an existing path this way leaves its content alone; for a disk file it only serves
    // to learn the type. For a device `temporary` stays empty, which tells finishOutputFile that
    // there is nothing to rename.
    if (existing != INVALID_HANDLE_VALUE) {
        if (GetFileType(existing) != FILE_TYPE_DISK) {
            output.handle = existing;
            output.open = true;
            return WriteStatus::Ok;
        }
        CloseHandle(existing);
    }
    // Found out now, before any output is produced, and not by a rename that fails at the very
    // end.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return WriteStatus::ReadOnly;
    std::string folder = folderOf(path);
    DWORD folderAttributes = GetFileAttributesW(widePath(folder).c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES ||
        !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return WriteStatus::NoFolder;

    // The temporary file is the output's own name with the process number and ".tmp" added,
    // in the same folder so that the rename stays on one volume. Its length is checked here:
    // the calls take no path of MAX_PATH characters or more.
    char suffix[24];
    // Process 4660 writing "report.html" uses "report.html.1234.tmp", so two runs at the same time
    // do not share a temporary file.
    std::snprintf(suffix, sizeof suffix, ".%lx.tmp", static_cast<unsigned long>(GetCurrentProcessId()));
    std::string temporary = path + suffix;
    std::wstring wideTemporary = widePath(temporary);
    // MAX_PATH counts the closing null and size() does not, so 259 characters still pass and 260
    // do not.
    if (wideTemporary.size() >= MAX_PATH) return WriteStatus::PathTooLong;
    HANDLE file = INVALID_HANDLE_VALUE;
    {
        // Creating the file and registering it belong under one guard; apart, there would be a
        // moment in which the file exists but is not registered for removal.
        InterruptionGuard guard;
        // CREATE_ALWAYS empties and reuses a leftover of the same name. FILE_SHARE_DELETE allows
        // the file to be deleted by name while this handle is still open.
        file = CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) removeOnInterruption(temporary);
    }
    if (file == INVALID_HANDLE_VALUE) return WriteStatus::CannotCreate;
    output.temporary = temporary;
    output.handle = file;
    output.open = true;
    return WriteStatus::Ok;
}

WriteStatus finishOutputFile(OutputFile& output, bool keep) {
    if (!output.open) return WriteStatus::WriteFailed;
    // Cleared before the handle is closed, so a second call returns WriteFailed and does not close
    // the handle twice.
    output.open = false;
    // What went to a device cannot be taken back, so `keep` changes only the status. Without
    // `keep` the status is WriteFailed for temporary files too, even when the removal worked.
    if (output.temporary.empty()) {
        CloseHandle(output.handle);
        return keep && !output.failed ? WriteStatus::Ok : WriteStatus::WriteFailed;
    }
    // The data is flushed before the rename, so that `path` does not come to name a file whose
    // content has yet to reach the disk. An output that is dropped skips the flush.
    bool written = keep && !output.failed && FlushFileBuffers(output.handle);
    // A statement of its own, so that the handle is closed even when the flush failed or the
    // output is dropped.
    bool closed = CloseHandle(output.handle) != FALSE;
    std::wstring wideTemporary = widePath(output.temporary);
    // Covers the rename or removal together with the end of the registration, so that the
    // registered name and the file on disk change as one step.
    InterruptionGuard guard;
    bool placed = written && closed &&
                  MoveFileExW(wideTemporary.c_str(), widePath(output.path).c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!placed) DeleteFileW(wideTemporary.c_str());
    keepOnInterruption(output.temporary);
    return placed ? WriteStatus::Ok : WriteStatus::WriteFailed;
}

std::string programFolder() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path that does not fit is cut and its length reported as the buffer's size, so that length
    // counts as a failure too.
    if (length == 0 || length >= MAX_PATH) return ".";
    return folderOf(utf8Path(std::wstring(path, length)));
}

std::string fileIdentity(const std::string& path) {
    // Asking for no access rights is enough for the file number, and works for files that may not
    // be read. Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened.
    HANDLE file = CreateFileW(widePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info;
        bool known = GetFileInformationByHandle(file, &info) != FALSE;
        CloseHandle(file);
        if (known && (info.nFileIndexHigh != 0 || info.nFileIndexLow != 0)) return fileKey(info);
    }
    // Without a file number: the full path in lower case, with "\" between the names.
    std::string key = fullPath(path);
    // Only the letters A to Z are lowered: "C:/Diary/A.TXT" becomes "c:\diary\a.txt". The prefix
    // "path:" keeps such keys apart from those with a file number.
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '/') c = '\\';
    }
    return "path:" + key;
}

std::string folderName(const std::string& folder) { return lastName(fullPath(folder)); }

std::string diaryProjectFolder(const std::string& programFolder) {
    // The diary keeps its settings beside itself; "none" stands for the folder "project".
    wchar_t value[MAX_PATH] = L"";
    // A missing file, section or key yields the default "none", so it is treated like a written
    // "none"; an empty value falls back to the "project" folder as well.
    GetPrivateProfileStringW(L"FOLDER", L"Project", L"none", value, MAX_PATH,
                             widePath(programFolder + "\\setting.ini").c_str());
    if (std::wcscmp(value, L"none") != 0 && value[0] != L'\0') return utf8Path(value);
    return programFolder + "\\project";
}

#else

namespace {

// A file's identity by its device and file number (fileIdentity).
std::string fileKey(const struct stat& info) {
    // File numbers are unique only within one file system, so the device is part of the key. Two
    // numbers of 16 hex digits fit with room to spare.
    char key[64];
    std::snprintf(key, sizeof key, "file:%llx:%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return key;
}

int64_t stampOf(const struct stat& info) {
    // One second and 500 nanoseconds become 1000000500. The cast comes first so that the
    // multiplication runs in 64 bits.
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

std::string withSeparator(const std::string& folder) {
    if (folder.empty()) return "./";
    return endsWithSeparator(folder) ? folder : folder + "/";
}

// What a path that lstat finds to be a link leads to.
PathKind linkKind(const std::string& path) {
    struct stat target;
    // stat follows the whole chain of links. A target that is neither file nor folder, such as a
    // device, also counts as File; readFileBounded refuses it later.
    if (stat(path.c_str(), &target) == 0) return S_ISDIR(target.st_mode) ? PathKind::Folder : PathKind::File;
    return errno == ELOOP ? PathKind::LinkLoop : PathKind::BrokenLink;
}

}  // namespace

bool writeAllBytes(FileHandle fd, const std::string& bytes) {
    size_t offset = 0;
    while (offset < bytes.size()) {
        size_t left = bytes.size() - offset;
        if (failsForTesting()) {
            errno = ENOSPC;
            return false;
        }
        // write may take fewer bytes than offered; that is no failure, and the next round goes on
        // behind what was taken.
        ssize_t done = write(fd, bytes.data() + offset, left < kWritePiece ? left : kWritePiece);
        if (done < 0) {
            // A signal came before any byte was written, so the same piece is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        offset += static_cast<size_t>(done);
    }
    return true;
}

PathKind pathKind(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        // Asked before lstat, which succeeds on a link that leads in a circle and would have it
        // reported as BrokenLink.
        if (errno == ELOOP) return PathKind::LinkLoop;
        if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return PathKind::BrokenLink;
        return PathKind::Missing;
    }
    if (S_ISDIR(info.st_mode)) return PathKind::Folder;
    if (S_ISREG(info.st_mode)) return PathKind::File;
    return PathKind::Other;
}

ListStatus listFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return errno == EACCES || errno == EPERM ? ListStatus::NoAccess : ListStatus::Failed;
    const std::string base = withSeparator(folder);
    while (struct dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        // The entry's type as the folder gives it; looked up only for a link, or where the
        // file system does not give it.
        bool link = entry->d_type == DT_LNK;
        // Whatever is not a folder starts as File, pipes and sockets included; for a link the
        // value is replaced below.
        EntryKind kind = entry->d_type == DT_DIR ? EntryKind::Folder : EntryKind::File;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info;
            // lstat and not stat, so that a link shows as a link and takes the same way as one the
            // folder entry has named.
            if (lstat((base + name).c_str(), &info) != 0) continue;  // gone meanwhile
            kind = S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::File;
            link = S_ISLNK(info.st_mode);
        }
        if (link) {
            // A link to a file counts as the file; a link to a folder is not followed.
            PathKind target = linkKind(base + name);
            if (target == PathKind::Folder) continue;
            kind = target == PathKind::File       ? EntryKind::File
                   : target == PathKind::LinkLoop ? EntryKind::LinkLoop
                                                  : EntryKind::BrokenLink;
        }
        entries.push_back({name, kind});
    }
    closedir(dir);
    return ListStatus::Ok;
}

ReadStatus readFileBounded(const std::string& path, uint64_t limit, std::string& bytes,
                           int64_t& modified, std::string* identity) {
    bytes.clear();
    modified = 0;
    if (identity != nullptr) identity->clear();
    // Without blocking, so that a pipe named as a month file cannot stop the run.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ReadStatus::CannotOpen;
    struct stat info;
    // Size, time and identity come from the open descriptor and not from the path, so they belong
    // to the file being read even when another is renamed onto the path meanwhile.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return ReadStatus::CannotOpen;
    }
    modified = stampOf(info);
    if (identity != nullptr) *identity = fileKey(info);
    if (static_cast<uint64_t>(info.st_size) > limit) {
        close(fd);
        return ReadStatus::TooLarge;
    }
    try {
        bytes.resize(static_cast<size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        close(fd);
        return ReadStatus::NoMemory;
    }
    size_t offset = 0;
    while (offset < bytes.size()) {
        ssize_t got = read(fd, &bytes[offset], bytes.size() - offset);
        // Comes before the error check, otherwise a mere signal would make a readable file count
        // as CannotOpen.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            bytes.clear();
            return ReadStatus::CannotOpen;
        }
        if (got == 0) break;  // the file became shorter while it was read
        offset += static_cast<size_t>(got);
    }
    close(fd);
    bytes.resize(offset);
    return ReadStatus::Ok;
}

bool readFileStart(const std::string& path, size_t count, std::string& bytes) {
    bytes.clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    bytes.resize(count);
    size_t offset = 0;
    while (ok && offset < count) {
        ssize_t got = read(fd, &bytes[offset], count - offset);
        if (got < 0 && errno == EINTR) continue;
        // 0 is the end of a short file and leaves `ok` true; a negative result is a read error,
        // after which the bytes read so far are dropped.
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        offset += static_cast<size_t>(got);
    }
    close(fd);
    bytes.resize(ok ? offset : 0);
    return ok;
}

std::string localTimeText(int64_t modified) {
    // The fraction is dropped: a stamp of 1500000000 is second 1, shown as 1970-01-01 00:00:01
    // where local time is UTC.
    time_t seconds = static_cast<time_t>(modified / 1000000000LL);
    struct tm local;
    if (localtime_r(&seconds, &local) == nullptr) return "";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

WriteStatus openOutputFile(const std::string& path, OutputFile& output) {
    output = OutputFile();
    output.path = path;
    struct stat info;
    // `info` is filled only when this succeeds, so the later use of its mode depends on
    // `replaces`.
    bool replaces = stat(path.c_str(), &info) == 0;
    if (replaces) {
        if (S_ISDIR(info.st_mode)) return WriteStatus::IsFolder;
        if (!S_ISREG(info.st_mode)) {
            // A device or a pipe (/dev/null, /dev/stdout) is written to as it is: a rename
            // would put a file in its place.
            int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) return WriteStatus::CannotCreate;
            output.handle = fd;
            output.open = true;
            return WriteStatus::Ok;
        }
        // No write bit, or no right to write it (root has every right, so the bits decide).
        if ((info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0) return WriteStatus::ReadOnly;
    }
    std::string folder = folderOf(path);
    struct stat folderInfo;
    if (stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) return WriteStatus::NoFolder;

    // mkstemp writes the chosen name over the six X, so the string holds the real name only after
    // the call. The file lies in the output's folder because rename cannot cross file systems.
    std::string temporary = withSeparator(folder) + ".sthenolog-report-XXXXXX";
    int fd = -1;
    {
        InterruptionGuard guard;
        fd = mkstemp(&temporary[0]);
        if (fd >= 0) removeOnInterruption(temporary);
    }
    if (fd < 0) return errno == ENOENT ? WriteStatus::NoFolder : WriteStatus::CannotCreate;
    output.temporary = temporary;
    output.handle = fd;
    output.open = true;
    // mkstemp makes the file private; the output gets the rights of the file it replaces, or
    // the usual rights of a new file.
    mode_t mask = umask(0);
    // The mask can only be read by setting it, so the old value is put back at once.
    umask(mask);
    // With a mask of 022 a new file gets 0644, while a replaced file of mode 0600 stays at 0600.
    mode_t mode = replaces ? info.st_mode & 07777 : 0666 & ~mask;
    // A failure is not returned but remembered: writeOutputPiece then refuses to write, and
    // finishOutputFile removes the temporary file and returns WriteFailed.
    output.failed = fchmod(fd, mode) != 0;
    return WriteStatus::Ok;
}

WriteStatus finishOutputFile(OutputFile& output, bool keep) {
    if (!output.open) return WriteStatus::WriteFailed;
    output.open = false;
    if (output.temporary.empty()) {
        // close can be the first call to report a write that failed late, so its result counts.
        bool closed = close(output.handle) == 0;
        return keep && closed && !output.failed ? WriteStatus::Ok : WriteStatus::WriteFailed;
    }
    // fsync comes before the rename, so that the old file is not replaced by one whose data has
    // yet to reach the disk.
    bool written = keep && !output.failed && fsync(output.handle) == 0;
    bool closed = close(output.handle) == 0;
    InterruptionGuard guard;
    bool placed = written && closed && rename(output.temporary.c_str(), output.path.c_str()) == 0;
    if (!placed) unlink(output.temporary.c_str());
    keepOnInterruption(output.temporary);
    return placed ? WriteStatus::Ok : WriteStatus::WriteFailed;
}

std::string programFolder() {
    char path[PATH_MAX];
    // readlink adds no closing null, so the text is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    return folderOf(std::string(path, static_cast<size_t>(length)));
}

std::string fileIdentity(const std::string& path) {
    struct stat info;
    // stat follows links, so a link and its target get the same key. The path forms below serve
    // only when stat fails.
    if (stat(path.c_str(), &info) == 0) return fileKey(info);
    char full[PATH_MAX];
    if (realpath(path.c_str(), full) != nullptr) return std::string("path:") + full;
    return "path:" + path;
}

std::string folderName(const std::string& folder) {
    char full[PATH_MAX];
    // A folder that cannot be resolved is named by the path as written.
    if (realpath(folder.c_str(), full) == nullptr) return lastName(folder);
    return lastName(full);
}

// No settings file is read natively; the answer is the folder "project" beside the program.
std::string diaryProjectFolder(const std::string& programFolder) { return programFolder + "/project"; }

#endif

bool writeOutputPiece(OutputFile& output, const std::string& bytes) {
    // After a failed piece nothing more is written, so no later piece can land behind a gap.
    if (!output.open || output.failed) return false;
    output.failed = !writeAllBytes(output.handle, bytes);
    return !output.failed;
}

WriteStatus writeFileReplacing(const std::string& path, const std::string& bytes) {
    OutputFile output;
    WriteStatus status = openOutputFile(path, output);
    if (status != WriteStatus::Ok) return status;
    // The result may be ignored because `failed` keeps it: finishOutputFile then removes the
    // temporary file and returns WriteFailed.
    writeOutputPiece(output, bytes);
    return finishOutputFile(output, true);
}
