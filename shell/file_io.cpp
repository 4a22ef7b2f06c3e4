// Whole-file reading and replacing writes. A save goes to a temporary file in the target's
// folder first, so a failing disk never leaves the target half written.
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

// The folder part of a path ("." when it has none), for the temporary file.
void folderOf(const char* path, char* folder, size_t size) {
    const char* end = nullptr;
    for (const char* p = path; *p; p = CharNextA(p)) {
        if (*p == '\\' || *p == '/') end = p;
    }
    if (end == nullptr) {
        std::strncpy(folder, ".", size);
        return;
    }
    size_t length = static_cast<size_t>(end - path);
    if (length == 0 || (length == 2 && path[1] == ':')) ++length;  // "\" or "C:\" itself
    if (length >= size) length = size - 1;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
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
    char folder[MAX_PATH];
    folderOf(path, folder, sizeof folder);
    char temporary[MAX_PATH];
    // Creates the temporary file (empty), which also shows that the folder takes files.
    if (GetTempFileNameA(folder, "stl", 0, temporary) == 0) return WriteResult::CannotOpen;

    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileA(temporary);
        return WriteResult::CannotOpen;
    }
    bool written = writeAll(file, bytes);
    written = written && FlushFileBuffers(file);
    bool closed = CloseHandle(file) != FALSE;
    if (!written || !closed ||
        !MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary);
        return WriteResult::WriteFailed;
    }
    return WriteResult::Ok;
}

void failNthWriteForTesting(int n) { writesUntilFailure = n > 0 ? n : 0; }
