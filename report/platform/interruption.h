// Files a run is writing that must not outlive it: when Ctrl+C, SIGTERM, SIGHUP, Ctrl+Break
// or the closing of the console window stops the program, the files named here are removed
// before it ends. The list is changed only inside an InterruptionGuard, so that a stop never
// sees it half changed nor comes between a file's making and its naming here.
#ifndef STHENOLOG_REPORT_INTERRUPTION_H
#define STHENOLOG_REPORT_INTERRUPTION_H

#include <string>

#ifndef _WIN32
#include <signal.h>
#endif

// Sets up the handlers; once, at the start of the program.
void installInterruptionCleanup();

// Holds a stop off while it lives (natively by blocking the signals, on Windows by the lock
// the console's handler takes first).
class InterruptionGuard {
public:
    InterruptionGuard();
    ~InterruptionGuard();
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;

private:
#ifndef _WIN32
    sigset_t saved_;
#endif
};

// Within a guard: the file is removed if the program is stopped, or no longer.
void removeOnInterruption(const std::string& path);
void keepOnInterruption(const std::string& path);
// The same for a folder the run made: removed after the files, when it is empty by then.
void removeFolderOnInterruption(const std::string& path);
void keepFolderOnInterruption(const std::string& path);

#endif
