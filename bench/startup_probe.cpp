// The program's own start-up, as WinMain runs it, ending at the first idle moment of the
// message loop.
#include "app.h"
#include "first_idle.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    startSthenolog(instance);
    runToFirstIdleAndReport(translateProgramMessage);
    return 0;
}
