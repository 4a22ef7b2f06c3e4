// setting.ini beside the executable, the settings dialog, the folder picker and the autoload.
#include <climits>
#include <cstdio>
#include <cstring>

#include <shlobj.h>
#include <shlwapi.h>

#include "app.h"
#include "text.h"

Settings settings;

namespace {

// Longer than a path, so that a test can stand for a folder whose paths do not fit.
char folderOverride[4 * kPathSize];

const char kSectionPosition[] = "POSITION";
const char kSectionSetting[] = "SETTING";
const char kSectionFolder[] = "FOLDER";
const char kKeyRecoveryPosition[] = "RecoveryPosition";
const char kKeyShutDownConfirmation[] = "ShutDownConfirmation";
const char kKeyAutoloadProjectFile[] = "AutoloadProjectFile";
const char kKeyX[] = "x";
const char kKeyY[] = "y";
const char kKeyWidth[] = "width";
const char kKeyHeight[] = "height";
const char kKeyMaximized[] = "Maximized";
const char kKeyProject[] = "Project";
const char kKeyTemplate[] = "Template";
const char kKeyLastEditedProject[] = "LastEditedProject";
const char kYes[] = "yes";
const char kNo[] = "no";
const char kNone[] = "none";
const char kSettingsFileName[] = "setting.ini";
const char kProjectFolderName[] = "project";
const char kTemplateFolderName[] = "template";

const char kMsgSettingsPathTooLong[] =
    "プログラムのあるフォルダのパスが長すぎるため、"
    "設定ファイル(setting.ini)を読み書きできません。設定は保存されません。";

// The window's rectangle is stored in pixels of a 96-DPI screen, so that a setting written on
// one screen gives the same window on a screen of another scale.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
// The smallest stored window that still shows the menu bar and both panes.
constexpr int kMinimumWidth = 200;
constexpr int kMinimumHeight = 150;
// Values are read whole into a larger buffer first (one cut by the reader could end in half a
// character) and then cut to their fields at a whole character.
constexpr int kValueReadSize = 4 * kPathSize;
constexpr int kPickedPathSize = 520;     // the caller's buffer for a picked folder
constexpr ULONG kPickerTextSize = 1000;  // the picker's display-name buffer

const char kPickerTitle[] = "フォルダを選択してください。";

// The picker's description; the notification procedure reads its flags.
BROWSEINFOA browseInfo;

// Anything but exactly "no" counts as set, so a hand-edited value errs on the side of the
// feature being on.
bool readFlag(const char* file, const char* section, const char* key) {
    char value[kValueReadSize] = "";
    GetPrivateProfileStringA(section, key, kNo, value, sizeof(value), file);
    return std::strcmp(value, kNo) != 0;
}

// A text value cut to a field of `size` bytes at a whole character.
void readText(const char* file, const char* section, const char* key, const char* fallback,
              char* out, size_t size) {
    char value[kValueReadSize] = "";
    GetPrivateProfileStringA(section, key, fallback, value, sizeof(value), file);
    copyTextWhole(out, size, value);
}

void writeFlag(const char* file, const char* section, const char* key, bool value) {
    WritePrivateProfileStringA(section, key, value ? kYes : kNo, file);
}

void writeNumber(const char* file, const char* section, const char* key, long value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%ld", value);
    WritePrivateProfileStringA(section, key, text, file);
}

// The folder of that name beside the executable; empty when its path does not fit, so that the
// file dialogs start where they choose rather than in a folder of a cut name.
void defaultFolder(const char* name, char* out) {
    char folder[kPathSize];
    if (!programFolder(folder) || !joinPath(out, kPathSize, folder, name)) out[0] = '\0';
}

// "none" stands for the folder of that name beside the executable. Without a settings file
// (`file` null) the default applies.
void readFolder(const char* file, const char* key, const char* name, char* out) {
    char value[kPathSize] = "";
    if (file) readText(file, kSectionFolder, key, kNone, value, sizeof(value));
    if (!file || std::strcmp(value, kNone) == 0)
        defaultFolder(name, out);
    else
        copyText(out, kPathSize, value);
}

// A stored value in pixels of the window's DPI, rounded as MulDiv rounds, without overflow.
long long scaledStored(long long pixels) {
    long long product = pixels * windowDpi;
    long long half = kBaseDpi / 2;
    return product >= 0 ? (product + half) / kBaseDpi : -((half - product) / kBaseDpi);
}

bool fitsInt(long long value) { return value >= INT_MIN && value <= INT_MAX; }

// The stored rectangle when asked for, when some monitor shows part of it and when it is large
// enough for the menu bar and both panes; otherwise the default size, which shows the day
// panels whole within the work area, in its middle. A window last closed while minimised could otherwise come back where nobody can see
// it, and a hand-edited size below 1 would give a window too small to use.
void placeMainWindow(const char* file) {
    if (file && settings.recoveryPosition) {
        int x = static_cast<int>(GetPrivateProfileIntA(kSectionPosition, kKeyX, 0, file));
        int y = static_cast<int>(GetPrivateProfileIntA(kSectionPosition, kKeyY, 0, file));
        int width = static_cast<int>(
            GetPrivateProfileIntA(kSectionPosition, kKeyWidth, kDefaultWidth, file));
        int height = static_cast<int>(
            GetPrivateProfileIntA(kSectionPosition, kKeyHeight, kDefaultHeight, file));
        long long left = scaledStored(x);
        long long top = scaledStored(y);
        long long right = left + scaledStored(width);
        long long bottom = top + scaledStored(height);
        bool representable = fitsInt(left) && fitsInt(top) && fitsInt(right) && fitsInt(bottom);
        bool usable = width >= kMinimumWidth && height >= kMinimumHeight;
        RECT shown = {};
        if (representable)
            shown = RECT{static_cast<LONG>(left), static_cast<LONG>(top),
                         static_cast<LONG>(right), static_cast<LONG>(bottom)};
        if (representable && usable &&
            MonitorFromRect(&shown, MONITOR_DEFAULTTONULL) != nullptr) {
            MoveWindow(MainWindow, shown.left, shown.top, shown.right - shown.left,
                       shown.bottom - shown.top, TRUE);
            return;
        }
    }
    placeMainWindowAtDefault();
}

// The rectangle the window has when it is neither minimised nor maximised, in screen
// coordinates. The placement gives it relative to the work area of the window's monitor.
RECT restoredWindowRect() {
    RECT rect;
    GetWindowRect(MainWindow, &rect);
    if (!IsIconic(MainWindow) && !IsZoomed(MainWindow)) return rect;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(MainWindow, &placement)) return rect;
    rect = placement.rcNormalPosition;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoA(MonitorFromWindow(MainWindow, MONITOR_DEFAULTTOPRIMARY), &monitor))
        OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left,
                   monitor.rcWork.top - monitor.rcMonitor.top);
    return rect;
}

// Maximised, or minimised from a maximised window, which is restored maximised.
bool closedMaximized() {
    if (IsZoomed(MainWindow)) return true;
    if (!IsIconic(MainWindow)) return false;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    return GetWindowPlacement(MainWindow, &placement) &&
           (placement.flags & WPF_RESTORETOMAXIMIZED) != 0;
}

// Shows the path of the folder under the cursor above the tree.
int CALLBACK browseNotification(HWND window, UINT message, LPARAM lParam, LPARAM) {
    if ((browseInfo.ulFlags & BIF_STATUSTEXT) && message == BFFM_SELCHANGED) {
        char path[kPickedPathSize] = "";
        SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), path);
        SendMessageA(window, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}

void initSettingsDialog(HWND dialog) {
    centerWindow(dialog);
    if (settings.shutDownConfirmation)
        SendDlgItemMessageA(dialog, IDC_SET_NO_EXIT_CONFIRM, BM_SETCHECK, BST_CHECKED, 0);
    if (settings.recoveryPosition)
        SendDlgItemMessageA(dialog, IDC_SET_RECOVER_POSITION, BM_SETCHECK, BST_CHECKED, 0);
    if (settings.autoloadProjectFile)
        SendDlgItemMessageA(dialog, IDC_SET_AUTOLOAD, BM_SETCHECK, BST_CHECKED, 0);
    limitInputBytes(GetDlgItem(dialog, IDC_SET_PROJECT_FOLDER), kPathSize - 1);
    limitInputBytes(GetDlgItem(dialog, IDC_SET_TEMPLATE_FOLDER), kPathSize - 1);
    SetDlgItemTextA(dialog, IDC_SET_PROJECT_FOLDER, settings.projectFolder);
    SetDlgItemTextA(dialog, IDC_SET_TEMPLATE_FOLDER, settings.templateFolder);
}

bool isChecked(HWND dialog, int id) {
    return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void acceptSettingsDialog(HWND dialog) {
    settings.shutDownConfirmation = isChecked(dialog, IDC_SET_NO_EXIT_CONFIRM);
    settings.recoveryPosition = isChecked(dialog, IDC_SET_RECOVER_POSITION);
    settings.autoloadProjectFile = isChecked(dialog, IDC_SET_AUTOLOAD);
    GetWindowTextA(GetDlgItem(dialog, IDC_SET_PROJECT_FOLDER), settings.projectFolder, kPathSize);
    GetWindowTextA(GetDlgItem(dialog, IDC_SET_TEMPLATE_FOLDER), settings.templateFolder,
                   kPathSize);
    EndDialog(dialog, IDOK);
}

void browseIntoEdit(HWND dialog, int editId) {
    char path[kPickedPathSize];
    if (browseForFolder(dialog, BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT, path))
        SetDlgItemTextA(dialog, editId, path);
}

}  // namespace

void setProgramFolderForTesting(const char* folder) {
    copyText(folderOverride, sizeof(folderOverride), folder ? folder : "");
}

bool programFolder(char* out) {
    out[0] = '\0';
    if (folderOverride[0]) {
        if (std::strlen(folderOverride) >= kPathSize) return false;
        copyText(out, kPathSize, folderOverride);
        return true;
    }
    // A path that filled the buffer was cut, and its folder would be another one.
    DWORD length = GetModuleFileNameA(nullptr, out, kPathSize);
    if (length == 0 || length >= kPathSize) {
        out[0] = '\0';
        return false;
    }
    PathRemoveFileSpecA(out);
    return true;
}

bool settingsFilePath(char* out) {
    char folder[kPathSize];
    if (programFolder(folder) && joinPath(out, kPathSize, folder, kSettingsFileName)) return true;
    out[0] = '\0';
    return false;
}

// Without a settings path that fits, no settings file is read or written at all (a cut path
// names another file) and the user is told once.
void loadSettings() {
    char path[kPathSize];
    const char* file = settingsFilePath(path) ? path : nullptr;
    if (!file) showError(kMsgSettingsPathTooLong);
    settings.recoveryPosition = file && readFlag(file, kSectionPosition, kKeyRecoveryPosition);
    settings.shutDownConfirmation =
        file && readFlag(file, kSectionSetting, kKeyShutDownConfirmation);
    settings.autoloadProjectFile = file && readFlag(file, kSectionSetting, kKeyAutoloadProjectFile);
    // A missing key reads as "no", as the other flags do.
    settings.maximized =
        file && settings.recoveryPosition && readFlag(file, kSectionPosition, kKeyMaximized);
    placeMainWindow(file);
    readFolder(file, kKeyProject, kProjectFolderName, settings.projectFolder);
    readFolder(file, kKeyTemplate, kTemplateFolderName, settings.templateFolder);
}

void saveSettings() {
    char file[kPathSize];
    if (!settingsFilePath(file)) return;
    writeFlag(file, kSectionPosition, kKeyRecoveryPosition, settings.recoveryPosition);
    writeFlag(file, kSectionSetting, kKeyShutDownConfirmation, settings.shutDownConfirmation);
    writeFlag(file, kSectionSetting, kKeyAutoloadProjectFile, settings.autoloadProjectFile);
    RECT rect = restoredWindowRect();
    writeNumber(file, kSectionPosition, kKeyX, unscaled(rect.left));
    writeNumber(file, kSectionPosition, kKeyY, unscaled(rect.top));
    writeNumber(file, kSectionPosition, kKeyWidth, unscaled(rect.right - rect.left));
    writeNumber(file, kSectionPosition, kKeyHeight, unscaled(rect.bottom - rect.top));
    writeFlag(file, kSectionPosition, kKeyMaximized, closedMaximized());
    WritePrivateProfileStringA(kSectionFolder, kKeyProject, settings.projectFolder, file);
    WritePrivateProfileStringA(kSectionFolder, kKeyTemplate, settings.templateFolder, file);
}

void rememberLastProject(const char* path) {
    char file[kPathSize];
    if (!settingsFilePath(file)) return;
    WritePrivateProfileStringA(kSectionFolder, kKeyLastEditedProject, path, file);
}

void autoloadLastProject() {
    char file[kPathSize];
    if (!settingsFilePath(file)) return;
    char path[kPathSize];
    readText(file, kSectionFolder, kKeyLastEditedProject, kNone, path, sizeof(path));
    if (std::strcmp(path, kNone) == 0) return;
    openProject(path);
}

bool browseForFolder(HWND owner, UINT flags, char* out) {
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)) || allocator == nullptr) return false;
    char* text = static_cast<char*>(allocator->Alloc(kPickerTextSize));
    if (text == nullptr) {
        allocator->Release();
        return false;
    }
    text[0] = '\0';
    LPITEMIDLIST root = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, &root))) root = nullptr;

    browseInfo = {};
    browseInfo.hwndOwner = owner;
    browseInfo.pidlRoot = root;
    browseInfo.pszDisplayName = text;
    browseInfo.lpszTitle = kPickerTitle;
    browseInfo.ulFlags = flags;
    browseInfo.lpfn = browseNotification;
    browseInfo.lParam = 0;
    LPITEMIDLIST chosen = SHBrowseForFolderA(&browseInfo);

    bool picked = chosen != nullptr && SHGetPathFromIDListA(chosen, text);
    if (picked) copyText(out, kPickedPathSize, text);
    if (chosen) allocator->Free(chosen);
    if (root) allocator->Free(root);
    allocator->Free(text);
    allocator->Release();
    return picked;
}

INT_PTR CALLBACK settingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        initSettingsDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            acceptSettingsDialog(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_SET_BROWSE_PROJECT:
            browseIntoEdit(dialog, IDC_SET_PROJECT_FOLDER);
            return FALSE;
        case IDC_SET_BROWSE_TEMPLATE:
            browseIntoEdit(dialog, IDC_SET_TEMPLATE_FOLDER);
            return FALSE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
