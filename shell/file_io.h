// Reading and writing whole files for the project and template commands.
#ifndef STHENOLOG_FILE_IO_H
#define STHENOLOG_FILE_IO_H

#include <string>

enum class WriteResult {
    Ok,
    CannotOpen,   // the temporary file could not be created (folder missing, no rights)
    WriteFailed,  // the temporary name does not fit or is in use by another save; a write,
                  // the flush or the replacement failed
};

// Reads the whole file; false when it cannot be opened or read (a folder, a missing file).
bool readWholeFile(const char* path, std::string& bytes);

// Writes the bytes to the target's temporary file (its own path with ".tmp" added), flushes
// it and only then puts it in place of the target. The temporary file is held for this save
// alone until it is in place, so two saves of one file never mix their bytes: the second is
// refused. On failure the target is untouched and the temporary file removed; a temporary
// file left by a save that was killed is taken over and removed by the next save.
WriteResult writeFileReplacing(const char* path, const std::string& bytes);

// Whether the target's folder takes its temporary file, tested by creating and removing it
// (which also removes a leftover). A temporary name that does not fit, or one held by another
// save, gives true: the save itself then refuses with its message.
bool folderTakesTemporaryFile(const char* path);

// Test seam: the n-th write from now (1 = the next) fails as a full disk would; 0 disables.
void failNthFileWriteForTesting(int n);

#endif
