// New files through the platform: Win32 on Windows (the A functions, CP932 paths), POSIX
// natively.
#include "platform/new_files.h"

#include <cstdio>

#include "platform/file_access.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::string pathIn(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (endsWithSeparator(folder)) return folder + name;
#ifdef _WIN32
    // A folder written with "/" alone gets its files named with "/" too, as the report names them.
    if (folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos) return folder + "/" + name;
#endif
    return folder + nativeSeparator() + name;
}

#ifdef _WIN32

namespace {

// The temporary file is the month file's own name with the process number and ".tmp" added,
// in the same folder so that the rename stays on one volume; the ANSI calls take no path of
// MAX_PATH bytes or more. It is made new: a file of that name is never touched.
NewFileStatus writeTemporary(const std::string& target, const std::string& bytes, std::string& temporary) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%lx.tmp", static_cast<unsigned long>(GetCurrentProcessId()));
    temporary = target + suffix;
    if (temporary.size() >= MAX_PATH) return NewFileStatus::PathTooLong;
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return NewFileStatus::CannotWrite;
    bool written = writeAllBytes(file, bytes) && FlushFileBuffers(file);
    bool closed = CloseHandle(file) != FALSE;
    if (written && closed) return NewFileStatus::Ok;
    DeleteFileA(temporary.c_str());
    return NewFileStatus::CannotWrite;
}

// Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
NewFileStatus renameNew(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return NewFileStatus::Ok;
    DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? NewFileStatus::Exists
                                                                       : NewFileStatus::CannotWrite;
}

void removeFile(const std::string& path) { DeleteFileA(path.c_str()); }

}  // namespace

FolderStatus makeFolder(const std::string& folder) {
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FolderStatus::Exists : FolderStatus::NotFolder;
    return CreateDirectoryA(folder.c_str(), nullptr) ? FolderStatus::Created : FolderStatus::CannotCreate;
}

void removeEmptyFolder(const std::string& folder) { RemoveDirectoryA(folder.c_str()); }

#else

namespace {

// A private temporary file beside the target, under a name of its own.
NewFileStatus writeTemporary(const std::string& target, const std::string& bytes, std::string& temporary) {
    temporary = pathIn(folderOf(target), ".sthenolog-import-XXXXXX");
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) return NewFileStatus::CannotWrite;
    // mkstemp makes the file private; a month file gets the usual rights of a new file.
    mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(fd, 0666 & ~mask) == 0 && writeAllBytes(fd, bytes) && fsync(fd) == 0;
    bool closed = close(fd) == 0;
    if (written && closed) return NewFileStatus::Ok;
    unlink(temporary.c_str());
    return NewFileStatus::CannotWrite;
}

// A rename that refuses a name that is taken; where the file system has none, a hard link
// (made only where the name is free) and the temporary name removed after it; where it has
// neither, a rename after a look that the name is still free.
NewFileStatus renameNew(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return NewFileStatus::Ok;
    if (errno == EEXIST) return NewFileStatus::Exists;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return NewFileStatus::CannotWrite;
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return NewFileStatus::Ok;
    }
    if (errno == EEXIST) return NewFileStatus::Exists;
    if (errno != EPERM && errno != ENOTSUP) return NewFileStatus::CannotWrite;
    struct stat info;
    if (lstat(to.c_str(), &info) == 0) return NewFileStatus::Exists;
    return rename(from.c_str(), to.c_str()) == 0 ? NewFileStatus::Ok : NewFileStatus::CannotWrite;
}

void removeFile(const std::string& path) { unlink(path.c_str()); }

}  // namespace

FolderStatus makeFolder(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? FolderStatus::Exists : FolderStatus::NotFolder;
    return mkdir(folder.c_str(), 0777) == 0 ? FolderStatus::Created : FolderStatus::CannotCreate;
}

void removeEmptyFolder(const std::string& folder) { rmdir(folder.c_str()); }

#endif

NewFileStatus stageNewFile(NewFileSet& set, const std::string& name, const std::string& bytes) {
    std::string target = pathIn(set.folder, name);
    std::string temporary;
    NewFileStatus status = writeTemporary(target, bytes, temporary);
    if (status == NewFileStatus::Ok) set.staged.push_back({temporary, target});
    return status;
}

NewFileStatus commitNewFiles(NewFileSet& set, std::string& failed) {
    while (!set.staged.empty()) {
        StagedFile file = set.staged.front();
        NewFileStatus status = renameNew(file.temporary, file.target);
        if (status != NewFileStatus::Ok) {
            failed = file.target;
            discardNewFiles(set);
            return status;
        }
        set.staged.erase(set.staged.begin());
        set.placed.push_back(file.target);
    }
    return NewFileStatus::Ok;
}

void discardNewFiles(NewFileSet& set) {
    for (const StagedFile& file : set.staged) removeFile(file.temporary);
    for (const std::string& target : set.placed) removeFile(target);
    set.staged.clear();
    set.placed.clear();
}
