// Removing a run's unfinished files when the program is stopped from outside.
#include "platform/interruption.h"

#include <vector>

#include "platform/wide_paths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

// The console's handler runs on a thread of its own: the lock keeps it from the list while
// the program changes it, and the program from going on once the handler has it.
CRITICAL_SECTION lock;
bool lockReady = false;
std::vector<std::wstring> files;
std::vector<std::wstring> folders;

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT &&
        event != CTRL_LOGOFF_EVENT && event != CTRL_SHUTDOWN_EVENT)
        return FALSE;
    EnterCriticalSection(&lock);
    // A file still open for writing (opened to be shared for deletion) goes once the
    // process has ended and its handles are closed.
    for (const std::wstring& file : files) DeleteFileW(file.c_str());
    for (size_t i = folders.size(); i-- > 0;) RemoveDirectoryW(folders[i].c_str());
    ExitProcess(STATUS_CONTROL_C_EXIT);
    return TRUE;
}

#else

const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::vector<std::string> files;
std::vector<std::string> folders;

void onStopSignal(int signal) {
    // Only unlink and rmdir, which may be called here; the lists cannot change meanwhile, as
    // every change happens with these signals blocked.
    for (const std::string& file : files) unlink(file.c_str());
    for (size_t i = folders.size(); i-- > 0;) rmdir(folders[i].c_str());
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
    raise(signal);
}

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kStopSignals) sigaddset(&set, signal);
    return set;
}

#endif

}  // namespace

void installInterruptionCleanup() {
#ifdef _WIN32
    if (!lockReady) {
        InitializeCriticalSection(&lock);
        lockReady = true;
    }
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
#else
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    action.sa_mask = stopSignals();
    for (int signal : kStopSignals) {
        struct sigaction before = {};
        // A signal the program was started to ignore (nohup) stays ignored.
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
#endif
}

InterruptionGuard::InterruptionGuard() {
#ifdef _WIN32
    if (!lockReady) {
        InitializeCriticalSection(&lock);
        lockReady = true;
    }
    EnterCriticalSection(&lock);
#else
    sigset_t set = stopSignals();
    sigprocmask(SIG_BLOCK, &set, &saved_);
#endif
}

InterruptionGuard::~InterruptionGuard() {
#ifdef _WIN32
    LeaveCriticalSection(&lock);
#else
    sigprocmask(SIG_SETMASK, &saved_, nullptr);
#endif
}

void removeOnInterruption(const std::string& path) {
#ifdef _WIN32
    files.push_back(widePath(path));
#else
    files.push_back(path);
#endif
}


namespace {

#ifdef _WIN32
using PathList = std::vector<std::wstring>;
std::wstring keyOf(const std::string& path) { return widePath(path); }
#else
using PathList = std::vector<std::string>;
const std::string& keyOf(const std::string& path) { return path; }
#endif

void dropFrom(PathList& list, const std::string& path) {
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == keyOf(path)) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

}  // namespace

void keepOnInterruption(const std::string& path) { dropFrom(files, path); }

void removeFolderOnInterruption(const std::string& path) { folders.push_back(keyOf(path)); }

void keepFolderOnInterruption(const std::string& path) { dropFrom(folders, path); }
