// Keeps the Wine desktop of a GUI test slot up for the whole run: started by
// tests/reliability/wine-slots.sh when it sets the slot up, ended by the slot's wineserver -k.
//
// Wine closes a desktop one second after the last process on it other than the desktop
// process (explorer.exe /desktop) has gone, and the next process that needs it starts a new
// desktop process as its own child, giving it ten seconds to come up. Left to the tests, every
// test process started one: it inherited the test's output pipe and its slot lock, so CTest
// waited for it after the test had ended, and each test met a desktop still coming up. This
// process starts the desktop process itself, with this process's output and without a time
// limit, and stays on the desktop as one more user of it, so that the desktop is up before the
// first test and never closes between two of them.
//
// Prints "desktop up" once the desktop is there, and a line and exits with 1 when the desktop
// process did not come up or ended.
#include <windows.h>

#include <cstdio>

int main() {
    // Started here rather than by GetDesktopWindow, which gives it ten seconds only. When a
    // desktop process is up already (the one the prefix's start began), this one finds it and
    // ends, and that one is kept.
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    wchar_t command[] = L"C:\\windows\\system32\\explorer.exe /desktop";
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        std::printf("the desktop process could not be started: error %lu\n", GetLastError());
        return 1;
    }
    DWORD idle = WaitForInputIdle(started.hProcess, 180000);
    HWND desktop = GetDesktopWindow();
    DWORD owner = 0;
    if (desktop) GetWindowThreadProcessId(desktop, &owner);
    HANDLE desktopProcess =
        owner && owner != GetCurrentProcessId() ? OpenProcess(SYNCHRONIZE, FALSE, owner) : nullptr;
    if (!desktopProcess) {
        std::printf("the desktop process did not come up (wait %lu, desktop window %p of process "
                    "%lu, started process %lu)\n",
                    idle, static_cast<void*>(desktop), owner, started.dwProcessId);
        return 1;
    }
    std::printf("desktop up: window %p of process %lu\n", static_cast<void*>(desktop), owner);
    std::fflush(stdout);
    WaitForSingleObject(desktopProcess, INFINITE);
    std::printf("the desktop process ended\n");
    return 1;
}
