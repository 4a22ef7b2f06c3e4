// New files through the platform: Win32 on Windows (the wide-character functions), POSIX
// natively.
#include "platform/new_files.h"

#include <cstdio>

#include "platform/file_access.h"
#include "platform/interruption.h"
#include "platform/wide_paths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
int renamesUntilFailure = 0;
}  // namespace

void failNthRenameForTesting(int n) { renamesUntilFailure = n > 0 ? n : 0; }

std::string pathIn(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (endsWithSeparator(folder)) return folder + name;
#ifdef _WIN32
    // A folder written with "/" alone gets its files named with "/" too, as the report names them.
    if (folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos) return folder + "/" + name;
#endif
    return folder + nativeSeparator() + name;
}

namespace {

#ifdef _WIN32

// The temporary file is the month file's own name with the process number and ".tmp" added,
// in the same folder so that the rename stays on one volume; the calls take no path of
// MAX_PATH characters or more. It is made new: a file of that name is never touched.
NewFileStatus writeTemporary(const std::string& target, const std::string& bytes, std::string& temporary) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%lx.tmp", static_cast<unsigned long>(GetCurrentProcessId()));
    temporary = target + suffix;
    std::wstring wide = widePath(temporary);
    if (wide.size() >= MAX_PATH || widePath(target).size() >= MAX_PATH) return NewFileStatus::PathTooLong;
    HANDLE file = INVALID_HANDLE_VALUE;
    {
        InterruptionGuard guard;
        file = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        if (file != INVALID_HANDLE_VALUE) removeOnInterruption(temporary);
    }
    if (file == INVALID_HANDLE_VALUE) return NewFileStatus::CannotWrite;
    bool written = writeAllBytes(file, bytes) && FlushFileBuffers(file);
    bool closed = CloseHandle(file) != FALSE;
    if (written && closed) return NewFileStatus::Ok;
    InterruptionGuard guard;
    DeleteFileW(wide.c_str());
    keepOnInterruption(temporary);
    return NewFileStatus::CannotWrite;
}

// Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
NewFileStatus renameNew(const std::string& from, const std::string& to) {
    if (MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_WRITE_THROUGH)) return NewFileStatus::Ok;
    DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? NewFileStatus::Exists
                                                                       : NewFileStatus::CannotWrite;
}

void removeFile(const std::string& path) { DeleteFileW(widePath(path).c_str()); }

PathKind makeOneFolder(const std::string& folder, bool& made) {
    made = false;
    DWORD attributes = GetFileAttributesW(widePath(folder).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
    made = CreateDirectoryW(widePath(folder).c_str(), nullptr) != FALSE;
    return made ? PathKind::Folder : PathKind::Missing;
}

void removeFolder(const std::string& folder) { RemoveDirectoryW(widePath(folder).c_str()); }

#else

// A private temporary file beside the target, under a name of its own.
NewFileStatus writeTemporary(const std::string& target, const std::string& bytes, std::string& temporary) {
    temporary = pathIn(folderOf(target), ".sthenolog-import-XXXXXX");
    int fd = -1;
    {
        InterruptionGuard guard;
        fd = mkstemp(&temporary[0]);
        if (fd >= 0) removeOnInterruption(temporary);
    }
    if (fd < 0) return NewFileStatus::CannotWrite;
    // mkstemp makes the file private; a month file gets the usual rights of a new file.
    mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(fd, 0666 & ~mask) == 0 && writeAllBytes(fd, bytes) && fsync(fd) == 0;
    bool closed = close(fd) == 0;
    if (written && closed) return NewFileStatus::Ok;
    InterruptionGuard guard;
    unlink(temporary.c_str());
    keepOnInterruption(temporary);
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

PathKind makeOneFolder(const std::string& folder, bool& made) {
    made = false;
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::File;
    made = mkdir(folder.c_str(), 0777) == 0;
    return made ? PathKind::Folder : PathKind::Missing;
}

void removeFolder(const std::string& folder) { rmdir(folder.c_str()); }

#endif

}  // namespace

FolderStatus makeFolders(const std::string& folder, std::vector<std::string>& made, std::string& failed) {
    made.clear();
    failed.clear();
    // The folders of the path from the top down: each one is made where it is missing.
    std::vector<std::string> chain;
    for (std::string at = folder; !at.empty();) {
        chain.insert(chain.begin(), at);
        std::string up = folderOf(at);
        if (up == at || up == "." || lastName(at) == "." || lastName(at) == "..") break;
        at = up;
    }
    for (const std::string& step : chain) {
        bool madeHere = false;
        PathKind kind = PathKind::Missing;
        {
            InterruptionGuard guard;
            kind = makeOneFolder(step, madeHere);
            if (madeHere) removeFolderOnInterruption(step);
        }
        if (madeHere) made.push_back(step);
        if (kind == PathKind::Folder) continue;
        failed = step;
        removeMadeFolders(made);
        made.clear();
        return kind == PathKind::File ? FolderStatus::NotFolder : FolderStatus::CannotCreate;
    }
    return made.empty() ? FolderStatus::Exists : FolderStatus::Created;
}

void removeMadeFolders(const std::vector<std::string>& made) {
    InterruptionGuard guard;
    for (size_t i = made.size(); i-- > 0;) {
        removeFolder(made[i]);
        keepFolderOnInterruption(made[i]);
    }
}

void keepMadeFolders(const std::vector<std::string>& made) {
    InterruptionGuard guard;
    for (const std::string& folder : made) keepFolderOnInterruption(folder);
}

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
        NewFileStatus status = NewFileStatus::Ok;
        {
            // The month file stands for the temporary one until the whole set is in place.
            InterruptionGuard guard;
            bool failsForTesting = renamesUntilFailure > 0 && --renamesUntilFailure == 0;
            status = failsForTesting ? NewFileStatus::CannotWrite : renameNew(file.temporary, file.target);
            if (status == NewFileStatus::Ok) {
                keepOnInterruption(file.temporary);
                removeOnInterruption(file.target);
            }
        }
        if (status != NewFileStatus::Ok) {
            failed = file.target;
            discardNewFiles(set);
            return status;
        }
        set.staged.erase(set.staged.begin());
        set.placed.push_back(file.target);
    }
    InterruptionGuard guard;
    for (const std::string& target : set.placed) keepOnInterruption(target);
    return NewFileStatus::Ok;
}

void discardNewFiles(NewFileSet& set) {
    InterruptionGuard guard;
    for (const StagedFile& file : set.staged) {
        removeFile(file.temporary);
        keepOnInterruption(file.temporary);
    }
    for (const std::string& target : set.placed) {
        removeFile(target);
        keepOnInterruption(target);
    }
    set.staged.clear();
    set.placed.clear();
}
