// Reading and writing whole files for the project and template commands.
#ifndef STHENOLOG_FILE_IO_H
#define STHENOLOG_FILE_IO_H

#include <string>

enum class WriteResult {
    Ok,
    CannotOpen,   // the temporary file could not be created (folder missing, no rights)
    WriteFailed,  // a write, the flush, the close or the replacement failed
};

// Reads the whole file; false when it cannot be opened or read (a folder, a missing file).
bool readWholeFile(const char* path, std::string& bytes);

// Writes the bytes to a temporary file in the target's folder, flushes and closes it, and
// only then puts it in place of the target. On failure the target is untouched and the
// temporary file removed.
WriteResult writeFileReplacing(const char* path, const std::string& bytes);

// Test seam: the n-th write from now (1 = the next) fails as a full disk would; 0 disables.
void failNthWriteForTesting(int n);

#endif
