// The entry point. The command line and the show command are not read.
#include "app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    startSthenolog(instance);
    int exitCode = runMessageLoop();
    tearDownSthenolog();
    return exitCode;
}
