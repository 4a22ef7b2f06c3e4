// Small helpers every dialog uses.
#include "app.h"
#include "texts.h"

void centerWindow(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
    // A window larger than the screen would get a negative corner: 900 pixels high on a 768-pixel
    // screen gives 384 - 450 = -66, and 0 keeps its caption in reach.
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    MoveWindow(window, x, y, width, height, TRUE);
}

// False means cancelled or failed alike, so callers just stop without a message.
bool chooseFile(int mode, const char* title, const char* filter, const char* defaultExtension,
                char* file, char* fileTitle, const char* initialDirectory, DWORD flags) {
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = MainWindow;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    // Read as the proposed name before it receives the choice, so it must hold a terminated
    // string, even an empty one; both buffers need kPathSize bytes.
    dialog.lpstrFile = file;
    dialog.nMaxFile = kPathSize;
    dialog.lpstrFileTitle = fileTitle;
    dialog.nMaxFileTitle = kPathSize;
    dialog.lpstrInitialDir = initialDirectory;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = defaultExtension;
    dialog.Flags = flags;
    BOOL confirmed = mode == kChooseOpen ? GetOpenFileNameA(&dialog) : GetSaveFileNameA(&dialog);
    return confirmed != FALSE;
}

int showError(const char* text) {
    // Having the main window as owner disables it until the box is answered.
    return MessageBoxA(MainWindow, text, kErrorCaption, MB_ICONWARNING | MB_OK);
}
