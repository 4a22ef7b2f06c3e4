// Output files and the browser.
#include "platform/output.h"

#include "platform/console.h"
#include "platform/file_access.h"
#include "report_texts.h"
#include "texts.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <climits>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
// Turns the outcome of a replacing write into one printed line, and hands a file to the desktop's
// opener by its full path. The two functions share no state; each prints its own failure, so a
// caller needs only the bool.
extern char** environ;
#endif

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
    printError(shown(path) + ": " + ui(message));
    return false;
}

bool openInBrowser(const std::string& path) {
#ifdef _WIN32
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // A buffer too small gives back the size needed, so a length of sizeof full or more means no
    // path was stored. ShellExecute reports success as a value above 32.
    bool opened = length > 0 && length < sizeof full &&
                  reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", full, nullptr, nullptr,
                                                          SW_SHOWNORMAL)) > 32;
#else
    char full[PATH_MAX];
    bool opened = false;
    // Fails for a missing file, so nothing is started then.
    if (realpath(path.c_str(), full) != nullptr) {
        char program[] = "xdg-open";
        char* arguments[] = {program, full, nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) == 0) {
            int status = 0;
            // Blocks until the opener ends. A program that could not be executed may show only
            // here, as exit status 127.
            opened = waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
        }
    }
#endif
    if (!opened) printError(shown(path) + ": " + ui(kMsgCannotOpenBrowser));
    return opened;
}
