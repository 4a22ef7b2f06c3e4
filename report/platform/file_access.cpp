// Files and folders through the platform: Win32 on Windows (the A functions, CP932 paths),
// POSIX natively.
#include "platform/file_access.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "text.h"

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

// The position after the last separator of the path, or npos when it has none.
size_t afterLastSeparator(const std::string& path) {
    size_t after = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(path[i]);
#ifdef _WIN32
        if (isLeadByte(byte) && i + 1 < path.size()) {
            ++i;  // a trail byte is never a separator
            continue;
        }
        if (byte == '\\' || byte == '/') after = i + 1;
#else
        if (byte == '/') after = i + 1;
#endif
    }
    return after;
}

}  // namespace

char nativeSeparator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

bool endsWithSeparator(const std::string& path) {
    return !path.empty() && afterLastSeparator(path) == path.size();
}

std::string folderOf(const std::string& path) {
    size_t after = afterLastSeparator(path);
    if (after == std::string::npos) {
#ifdef _WIN32
        if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);  // "C:name"
#endif
        return ".";
    }
    size_t length = after - 1;  // without the separator
    // A separator that is the root keeps itself: "/" natively, "\" and "C:\" on Windows.
    if (length == 0 || (length == 2 && path[1] == ':')) ++length;
    return path.substr(0, length);
}

char separatorBelow(const std::string& argument) {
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

std::string fileIdentity(const std::string& path) {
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

std::string diaryProjectFolder(const std::string& programFolder) {
#ifdef _WIN32
    // The diary keeps its settings beside itself; "none" stands for the folder "project".
    char value[260] = "";
    GetPrivateProfileStringA("FOLDER", "Project", "none", value, sizeof value,
                             (programFolder + "\\setting.ini").c_str());
    if (std::string(value) != "none" && value[0] != '\0') return value;
    return programFolder + "\\project";
#else
    return programFolder + "/project";
#endif
}

#ifdef _WIN32

namespace {

int64_t stampOf(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    // 100-nanosecond steps since 1601 to nanoseconds since 1970.
    return (static_cast<int64_t>(value.QuadPart) - 116444736000000000LL) * 100;
}

std::string withSeparator(const std::string& folder) {
    if (folder.empty()) return ".\\";
    return endsWithSeparator(folder) ? folder : folder + "\\";
}

}  // namespace

PathKind pathKind(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return PathKind::Other;
    return PathKind::File;
}

bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((withSeparator(folder) + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        if (std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0)
            continue;
        bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        entries.push_back({found.cFileName, isFolder});
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return true;
}

ReadStatus readFileBounded(const std::string& path, uint64_t limit, std::string& bytes,
                           int64_t& modified) {
    bytes.clear();
    modified = 0;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ReadStatus::CannotOpen;
    LARGE_INTEGER size = {};
    FILETIME written = {};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) ||
        !GetFileTime(file, nullptr, nullptr, &written)) {
        CloseHandle(file);
        return ReadStatus::CannotOpen;
    }
    modified = stampOf(written);
    if (static_cast<uint64_t>(size.QuadPart) > limit) {
        CloseHandle(file);
        return ReadStatus::TooLarge;
    }
    try {
        bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        CloseHandle(file);
        return ReadStatus::NoMemory;
    }
    size_t offset = 0;
    bool ok = true;
    while (ok && offset < bytes.size()) {
        DWORD got = 0;
        ok = ReadFile(file, &bytes[offset], static_cast<DWORD>(bytes.size() - offset), &got,
                      nullptr) != FALSE;
        if (ok && got == 0) break;  // the file became shorter while it was read
        offset += got;
    }
    CloseHandle(file);
    bytes.resize(offset);
    if (!ok) {
        bytes.clear();
        return ReadStatus::CannotOpen;
    }
    return ReadStatus::Ok;
}

std::string localTimeText(int64_t modified) {
    ULARGE_INTEGER value;
    value.QuadPart = static_cast<ULONGLONG>(modified / 100 + 116444736000000000LL);
    FILETIME time;
    time.dwLowDateTime = value.LowPart;
    time.dwHighDateTime = value.HighPart;
    SYSTEMTIME utc, local;
    if (!FileTimeToSystemTime(&time, &utc) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return "";
    char text[32];
    wsprintfA(text, "%04d-%02d-%02d %02d:%02d:%02d", local.wYear, local.wMonth, local.wDay,
              local.wHour, local.wMinute, local.wSecond);
    return text;
}

bool writeAllBytes(FileHandle file, const std::string& bytes) {
    bool written = true;
    size_t offset = 0;
    while (written && offset < bytes.size()) {
        size_t left = bytes.size() - offset;
        DWORD chunk = left < (1u << 20) ? static_cast<DWORD>(left) : (1u << 20);
        DWORD done = 0;
        written = WriteFile(file, bytes.data() + offset, chunk, &done, nullptr) && done == chunk;
        offset += chunk;
    }
    return written;
}


WriteStatus writeFileReplacing(const std::string& path, const std::string& bytes) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return WriteStatus::IsFolder;
    // A device (NUL, CON) is written to as it is: there is nothing to replace.
    HANDLE existing = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        bool device = GetFileType(existing) != FILE_TYPE_DISK;
        bool written = device && writeAllBytes(existing, bytes);
        CloseHandle(existing);
        if (device) return written ? WriteStatus::Ok : WriteStatus::WriteFailed;
    }
    std::string folder = folderOf(path);
    DWORD folderAttributes = GetFileAttributesA(folder.c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES ||
        !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return WriteStatus::NoFolder;

    // The temporary file is the output's own name with the process number and ".tmp" added,
    // in the same folder so that the rename stays on one volume. Its length is checked here:
    // the ANSI calls take no path of MAX_PATH bytes or more.
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%lx.tmp", static_cast<unsigned long>(GetCurrentProcessId()));
    std::string temporary = path + suffix;
    if (temporary.size() >= MAX_PATH) return WriteStatus::PathTooLong;
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return WriteStatus::CannotCreate;
    bool written = writeAllBytes(file, bytes) && FlushFileBuffers(file);
    bool closed = CloseHandle(file) != FALSE;
    if (!written || !closed ||
        !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        return WriteStatus::WriteFailed;
    }
    return WriteStatus::Ok;
}

std::string programFolder() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path) return ".";
    return folderOf(std::string(path, length));
}

#else

namespace {

int64_t stampOf(const struct stat& info) {
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

std::string withSeparator(const std::string& folder) {
    if (folder.empty()) return "./";
    return endsWithSeparator(folder) ? folder : folder + "/";
}

}  // namespace

bool writeAllBytes(FileHandle fd, const std::string& bytes) {
    size_t offset = 0;
    while (offset < bytes.size()) {
        ssize_t done = write(fd, bytes.data() + offset, bytes.size() - offset);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        offset += static_cast<size_t>(done);
    }
    return true;
}

PathKind pathKind(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return PathKind::Missing;
    if (S_ISDIR(info.st_mode)) return PathKind::Folder;
    if (S_ISREG(info.st_mode)) return PathKind::File;
    return PathKind::Other;
}

bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return false;
    const std::string base = withSeparator(folder);
    while (struct dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        struct stat info;
        if (lstat((base + name).c_str(), &info) != 0) continue;
        bool isFolder = S_ISDIR(info.st_mode);
        if (S_ISLNK(info.st_mode)) {
            // A link to a file counts as the file; a link to a folder is not followed.
            struct stat target;
            if (stat((base + name).c_str(), &target) != 0 || S_ISDIR(target.st_mode)) continue;
        }
        entries.push_back({name, isFolder});
    }
    closedir(dir);
    return true;
}

ReadStatus readFileBounded(const std::string& path, uint64_t limit, std::string& bytes,
                           int64_t& modified) {
    bytes.clear();
    modified = 0;
    // Without blocking, so that a pipe named as a month file cannot stop the run.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ReadStatus::CannotOpen;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return ReadStatus::CannotOpen;
    }
    modified = stampOf(info);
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

std::string localTimeText(int64_t modified) {
    time_t seconds = static_cast<time_t>(modified / 1000000000LL);
    struct tm local;
    if (localtime_r(&seconds, &local) == nullptr) return "";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

WriteStatus writeFileReplacing(const std::string& path, const std::string& bytes) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return WriteStatus::IsFolder;
        if (!S_ISREG(info.st_mode)) {
            // A device or a pipe (/dev/null, /dev/stdout) is written to as it is: a rename
            // would put a file in its place.
            int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) return WriteStatus::CannotCreate;
            bool written = writeAllBytes(fd, bytes);
            return close(fd) == 0 && written ? WriteStatus::Ok : WriteStatus::WriteFailed;
        }
    }
    std::string folder = folderOf(path);
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return WriteStatus::NoFolder;

    std::string temporary = withSeparator(folder) + ".sthenolog-report-XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) return errno == ENOENT ? WriteStatus::NoFolder : WriteStatus::CannotCreate;
    // mkstemp makes the file private; the output gets the usual rights of a new file.
    mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(fd, 0666 & ~mask) == 0;
    written = written && writeAllBytes(fd, bytes) && fsync(fd) == 0;
    bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return WriteStatus::WriteFailed;
    }
    return WriteStatus::Ok;
}

std::string programFolder() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    return folderOf(std::string(path, static_cast<size_t>(length)));
}

#endif
