// Output files and the browser, with the messages of their failures.
#include "commands/outputs.h"

#include <algorithm>
#include <cstring>

#include "commands/command_texts.h"
#include "platform/browser.h"
#include "platform/console.h"
#include "platform/file_access.h"
#include "read/month_files.h"
#include "texts.h"

bool outputNameAllowed(const std::string& path) {
    if (!hasExtension(path, ".pjt") && !hasExtension(path, ".tpl")) return true;
    printError(shown(path) + ": " + kMsgOutputIsDiaryFile);
    return false;
}

bool outputApartFromInputs(const std::string& path, const Diary& diary) {
    // A path where nothing exists yet cannot be one of the files read.
    if (pathKind(path) == PathKind::Missing) return true;
    std::string output = fileIdentity(path);
    for (const MonthFile& file : diary.files) {
        // The identity stored with the file is preferred; it is worked out from the path only when
        // none was stored. Comparing identities instead of path strings catches one file reached
        // by two spellings.
        if ((file.identity.empty() ? fileIdentity(file.path) : file.identity) != output) continue;
        printError(shown(path) + ": " + kMsgOutputIsInput);
        return false;
    }
    return true;
}

bool outputApartFromFiles(const std::string& path, const std::vector<FoundFile>& files) {
    if (pathKind(path) == PathKind::Missing) return true;
    std::string output = fileIdentity(path);
    for (const FoundFile& file : files) {
        // No message is printed here, so the caller has to report the clash.
        if (fileIdentity(file.path) == output) return false;
    }
    return true;
}

namespace {

// Returns true for Ok, without printing, and false after the message for every other status, so
// callers can return its result directly as their own success.
bool writeFailed(const std::string& path, WriteStatus status) {
    const char* message = nullptr;
    switch (status) {
    case WriteStatus::Ok: return true;
    case WriteStatus::NoFolder: message = kMsgNoOutputFolder; break;
    case WriteStatus::IsFolder: message = kMsgOutputIsFolder; break;
    case WriteStatus::ReadOnly: message = kMsgOutputReadOnly; break;
    case WriteStatus::CannotCreate: message = kMsgCannotOpen; break;
    case WriteStatus::PathTooLong: message = kMsgOutputPathTooLong; break;
    case WriteStatus::WriteFailed: message = kMsgWriteFailed; break;
    }
    printError(shown(path) + ": " + std::string(message));
    return false;
}

}  // namespace

bool writeOutputFile(const std::string& path, const std::string& bytes) {
    return writeFailed(path, writeFileReplacing(path, bytes));
}

// For a file, `output` must stay at the same address until endOutput: the write function keeps a
// pointer to `output.file`, which a copy or move of the struct would not update. `utf8` matters
// only for standard output; file pieces are written as the bytes they are.
WriteStatus startOutputQuietly(const std::string& path, bool toFile, bool utf8, StreamedOutput& output) {
    output.toFile = toFile;
    if (toFile) {
        WriteStatus status = openOutputFile(path, output.file);
        if (status != WriteStatus::Ok) return status;
        OutputFile* file = &output.file;
        output.pieces.write = [file](const std::string& bytes) { return writeOutputPiece(*file, bytes); };
    } else {
        output.pieces.write = [utf8](const std::string& bytes) { return writeData(bytes, utf8); };
    }
    return WriteStatus::Ok;
}

bool startOutput(const std::string& path, bool toFile, bool utf8, StreamedOutput& output) {
    return writeFailed(path, startOutputQuietly(path, toFile, utf8, output));
}

// Only the message is wanted here, so the result is dropped; Ok prints nothing.
void reportOutputFailure(const std::string& path, WriteStatus status) { writeFailed(path, status); }

bool endOutput(StreamedOutput& output, bool keep) {
    // This comes before `failed` is looked at, because handing on the last piece can itself fail.
    if (keep) passOn(output.pieces, true);
    if (!output.toFile) return keep && !output.pieces.failed;
    // One failed piece is enough to give up the file: with `keep` true and `failed` set,
    // finishOutputFile is still told false, so a partial output is not put in place.
    WriteStatus status = finishOutputFile(output.file, keep && !output.pieces.failed);
    // An output given up on purpose returns false without a message.
    return keep ? writeFailed(output.file.path, status) : false;
}

bool showInBrowser(const std::string& path) {
    if (openInBrowser(path)) return true;
    printError(shown(path) + ": " + kMsgCannotOpenBrowser);
    return false;
}
