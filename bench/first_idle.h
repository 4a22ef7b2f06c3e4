// The end of a start-up measurement, shared by the program's probe and by the minimal window
// program it is compared with: handle messages until the queue is empty for the first time,
// then tell the launching process through the named event given on the command line, and
// leave at once (nothing of the teardown is measured, nothing is written).
#ifndef STHENOLOG_BENCH_FIRST_IDLE_H
#define STHENOLOG_BENCH_FIRST_IDLE_H

#include <windows.h>

#include <cstring>

// The command line's last word is the event name.
inline const char* idleEventName() {
    const char* line = GetCommandLineA();
    const char* last = std::strrchr(line, ' ');
    return last != nullptr ? last + 1 : line;
}

// `translate` gets each message first, as the program's loop passes it to its accelerators
// and dialog panels; it returns true when it has handled the message. Messages are taken in
// their Unicode form, as the program's loop takes them.
inline void runToFirstIdleAndReport(bool (*translate)(MSG*)) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) break;
        if (translate != nullptr && translate(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, idleEventName());
    if (event != nullptr) {
        SetEvent(event);
        CloseHandle(event);
    }
    ExitProcess(0);
}

#endif
