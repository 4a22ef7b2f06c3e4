// Whole-file reading and replacing writes. A save goes to a temporary file beside the target
// first, so a failing disk never leaves the target half written.
#include "file_io.h"

#include <windows.h>

#include <cstring>

namespace {

// Writes go out in pieces of this size, so that a failure can strike in the middle of a file.
constexpr DWORD kWriteChunk = 1024;
// No file the program writes comes near this; anything larger is not read into memory.
constexpr LONGLONG kMaxReadSize = 256LL * 1024 * 1024;

int writesUntilFailure = 0;

// One WriteFile call, or the failure the test seam asks for.
bool writeChunk(HANDLE file, const char* data, DWORD size) {
    if (writesUntilFailure > 0 && --writesUntilFailure == 0) {
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    DWORD written = 0;
    return WriteFile(file, data, size, &written, nullptr) && written == size;
}

bool writeAll(HANDLE file, const std::string& bytes) {
    size_t offset = 0;
    while (offset < bytes.size()) {
        size_t left = bytes.size() - offset;
        DWORD size = left < kWriteChunk ? static_cast<DWORD>(left) : kWriteChunk;
        if (!writeChunk(file, bytes.data() + offset, size)) return false;
        offset += size;
    }
    return true;
}

const char kTemporarySuffix[] = ".tmp";

// The target's temporary file: its path with ".tmp" added, so that every save of one file
// uses the same name. False when that name does not fit in MAX_PATH bytes.
bool temporaryNameOf(const char* path, char* temporary) {
    size_t length = std::strlen(path);
    if (length + sizeof kTemporarySuffix > MAX_PATH) return false;
    std::memcpy(temporary, path, length);
    std::memcpy(temporary + length, kTemporarySuffix, sizeof kTemporarySuffix);
    return true;
}

}  // namespace

bool readWholeFile(const char* path, std::string& bytes) {
    bytes.clear();
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= kMaxReadSize;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        size_t offset = 0;
        while (ok && offset < bytes.size()) {
            DWORD got = 0;
            ok = ReadFile(file, &bytes[offset], static_cast<DWORD>(bytes.size() - offset), &got,
                          nullptr) != FALSE;
            if (ok && got == 0) break;  // the file became shorter while it was read
            offset += got;
        }
        bytes.resize(offset);
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}

WriteResult writeFileReplacing(const char* path, const std::string& bytes) {
    char temporary[MAX_PATH];
    if (!temporaryNameOf(path, temporary)) return WriteResult::WriteFailed;
    // Shared with nobody but a rename: another save of the same file cannot open it, and since
    // the handle stays open until the file is in place, no one can write into it in between.
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? WriteResult::WriteFailed
                                                         : WriteResult::CannotOpen;
    bool placed = writeAll(file, bytes) && FlushFileBuffers(file) &&
                  MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    // Removed while still held, so that the name is never another save's file.
    if (!placed) DeleteFileA(temporary);
    CloseHandle(file);
    return placed ? WriteResult::Ok : WriteResult::WriteFailed;
}

bool folderTakesTemporaryFile(const char* path) {
    char temporary[MAX_PATH];
    if (!temporaryNameOf(path, temporary)) return true;
    HANDLE probe = CreateFileA(temporary, GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(probe);
    return true;
}

void failNthFileWriteForTesting(int n) { writesUntilFailure = n > 0 ? n : 0; }
