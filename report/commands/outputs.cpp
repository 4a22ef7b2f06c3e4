// Output files and the browser, with the messages of their failures.
#include "commands/outputs.h"

#include "commands/command_texts.h"
#include "platform/browser.h"
#include "platform/console.h"
#include "platform/file_access.h"
#include "texts.h"

bool writeOutputFile(const std::string& path, const std::string& bytes) {
    const char* message = nullptr;
    switch (writeFileReplacing(path, bytes)) {
    case WriteStatus::Ok: return true;
    case WriteStatus::NoFolder: message = kMsgNoOutputFolder; break;
    case WriteStatus::IsFolder: message = kMsgOutputIsFolder; break;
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
