// setting.ini beside the executable, the settings dialog, the folder picker and the autoload.
// (In progress: only the folder of the executable and the start rectangle so far.)
#include <cstdio>
#include <cstring>

#include <shlwapi.h>

#include "app.h"
#include "text.h"

Settings settings;

namespace {
char folderOverride[kPathSize];
}

void setProgramFolderForTesting(const char* folder) {
    copyText(folderOverride, sizeof(folderOverride), folder ? folder : "");
}

void programFolder(char* out) {
    if (folderOverride[0]) {
        copyText(out, kPathSize, folderOverride);
        return;
    }
    GetModuleFileNameA(nullptr, out, kPathSize);
    PathRemoveFileSpecA(out);
}

void settingsFilePath(char* out) {
    char folder[kPathSize];
    programFolder(folder);
    std::snprintf(out, kPathSize, "%s\\setting.ini", folder);
}

void loadSettings() {
    char folder[kPathSize];
    programFolder(folder);
    std::snprintf(settings.projectFolder, kPathSize, "%s\\project", folder);
    std::snprintf(settings.templateFolder, kPathSize, "%s\\template", folder);
    MoveWindow(MainWindow, 0, 0, 800, 600, FALSE);
    centerWindow(MainWindow);
}

void saveSettings() {}

void autoloadLastProject() {}

bool browseForFolder(HWND, UINT, char*) { return false; }

INT_PTR CALLBACK settingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        centerWindow(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}
