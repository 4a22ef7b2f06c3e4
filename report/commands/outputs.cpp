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

// Guards the way to an output and reports what goes wrong there. One check refuses a path by its
// extension, the other by comparing file identities with the files of the diary; the writer and
// the browser call turn a failure into a printed line that begins with the path. Each function
// prints its own message before answering false, so a caller has nothing to add. The functions do
// not call each other: the checks protect a file just when they are made before the write.
bool outputNameAllowed(const std::string& path) {
    if (!hasExtension(path, ".pjt") && !hasExtension(path, ".tpl")) return true;
    printError(shown(path) + ": " + kMsgOutputIsDiaryFile);
    return false;
}

bool outputApartFromInputs(const std::string& path, const Diary& diary) {
    // A path where nothing stands cannot name a file that was read, so no identities are compared
    // for it.
    if (pathKind(path) == PathKind::Missing) return true;
    std::string output = fileIdentity(path);
    for (const MonthFile& file : diary.files) {
        if (fileIdentity(file.path) != output) continue;
        printError(shown(path) + ": " + kMsgOutputIsInput);
        return false;
    }
    return true;
}

bool writeOutputFile(const std::string& path, const std::string& bytes) {
    const char* message = nullptr;
    switch (writeFileReplacing(path, bytes)) {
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

bool showInBrowser(const std::string& path) {
    if (openInBrowser(path)) return true;
    printError(shown(path) + ": " + kMsgCannotOpenBrowser);
    return false;
}
