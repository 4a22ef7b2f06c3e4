// Opening a file in the default browser.
#include "platform/browser.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>

#include "platform/wide_paths.h"
#else
#include <climits>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

bool openInBrowser(const std::string& path) {
#ifdef _WIN32
    wchar_t full[MAX_PATH];
    DWORD length = GetFullPathNameW(widePath(path).c_str(), MAX_PATH, full, nullptr);
    // GetFullPathNameW returns the needed size, not a failure, when the buffer is too small, so a
    // length of MAX_PATH or more means `full` holds no path. ShellExecuteW reports success as a
    // value above 32.
    bool opened = length > 0 && length < MAX_PATH &&
                  reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", full, nullptr, nullptr,
                                                          SW_SHOWNORMAL)) > 32;
#else
    char full[PATH_MAX];
    bool opened = false;
    if (realpath(path.c_str(), full) != nullptr) {
        char program[] = "xdg-open";
        char* arguments[] = {program, full, nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) == 0) {
            int status = 0;
            // Waiting also reaps the child. Its exit status decides the result: a non-zero code or
            // death by a signal counts as not opened.
            opened = waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
        }
    }
#endif
    return opened;
}
