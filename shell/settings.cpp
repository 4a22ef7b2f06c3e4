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

char folderOverride[kPathSize];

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
const char kKeyProject[] = "Project";
const char kKeyTemplate[] = "Template";
const char kKeyLastEditedProject[] = "LastEditedProject";
const char kYes[] = "yes";
const char kNo[] = "no";
const char kNone[] = "none";

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
constexpr int kPickedPathSize = 520;     // the caller's buffer for a picked folder
constexpr ULONG kPickerTextSize = 1000;  // the picker's display-name buffer

const char kPickerTitle[] = "フォルダを選択してください。";

// The picker's description; the notification procedure reads its flags.
BROWSEINFOA browseInfo;

// Anything but exactly "no" counts as set, so a hand-edited value errs on the side of the
// feature being on.
bool readFlag(const char* file, const char* section, const char* key) {
    char value[kPathSize];
    GetPrivateProfileStringA(section, key, kNo, value, sizeof(value), file);
    return std::strcmp(value, kNo) != 0;
}

void writeFlag(const char* file, const char* section, const char* key, bool value) {
    WritePrivateProfileStringA(section, key, value ? kYes : kNo, file);
}

void writeNumber(const char* file, const char* section, const char* key, long value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%ld", value);
    WritePrivateProfileStringA(section, key, text, file);
}

// "none" stands for the folder of that name beside the executable.
void readFolder(const char* file, const char* key, const char* defaultFormat, char* out) {
    char value[kPathSize];
    GetPrivateProfileStringA(kSectionFolder, key, kNone, value, sizeof(value), file);
    if (std::strcmp(value, kNone) == 0) {
        char folder[kPathSize];
        programFolder(folder);
        std::snprintf(value, sizeof(value), defaultFormat, folder);
    }
    copyText(out, kPathSize, value);
}

// The stored rectangle when asked for and when some monitor shows part of it; otherwise the
// default size in the middle of the screen. A window last closed while minimised could
// otherwise come back where nobody can see it.
void placeMainWindow(const char* file) {
    if (settings.recoveryPosition) {
        int x = static_cast<int>(GetPrivateProfileIntA(kSectionPosition, kKeyX, 0, file));
        int y = static_cast<int>(GetPrivateProfileIntA(kSectionPosition, kKeyY, 0, file));
        int width = static_cast<int>(
            GetPrivateProfileIntA(kSectionPosition, kKeyWidth, kDefaultWidth, file));
        int height = static_cast<int>(
            GetPrivateProfileIntA(kSectionPosition, kKeyHeight, kDefaultHeight, file));
        long long right = static_cast<long long>(x) + width;
        long long bottom = static_cast<long long>(y) + height;
        RECT stored = {x, y, static_cast<LONG>(right), static_cast<LONG>(bottom)};
        bool representable = right >= INT_MIN && right <= INT_MAX && bottom >= INT_MIN &&
                             bottom <= INT_MAX;
        if (representable && MonitorFromRect(&stored, MONITOR_DEFAULTTONULL) != nullptr) {
            MoveWindow(MainWindow, x, y, width, height, TRUE);
            return;
        }
    }
    MoveWindow(MainWindow, 0, 0, kDefaultWidth, kDefaultHeight, FALSE);
    centerWindow(MainWindow);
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
    char file[kPathSize];
    settingsFilePath(file);
    settings.recoveryPosition = readFlag(file, kSectionPosition, kKeyRecoveryPosition);
    settings.shutDownConfirmation = readFlag(file, kSectionSetting, kKeyShutDownConfirmation);
    settings.autoloadProjectFile = readFlag(file, kSectionSetting, kKeyAutoloadProjectFile);
    placeMainWindow(file);
    readFolder(file, kKeyProject, "%s\\project", settings.projectFolder);
    readFolder(file, kKeyTemplate, "%s\\template", settings.templateFolder);
}

void saveSettings() {
    char file[kPathSize];
    settingsFilePath(file);
    writeFlag(file, kSectionPosition, kKeyRecoveryPosition, settings.recoveryPosition);
    writeFlag(file, kSectionSetting, kKeyShutDownConfirmation, settings.shutDownConfirmation);
    writeFlag(file, kSectionSetting, kKeyAutoloadProjectFile, settings.autoloadProjectFile);
    RECT rect = restoredWindowRect();
    writeNumber(file, kSectionPosition, kKeyX, rect.left);
    writeNumber(file, kSectionPosition, kKeyY, rect.top);
    writeNumber(file, kSectionPosition, kKeyWidth, rect.right - rect.left);
    writeNumber(file, kSectionPosition, kKeyHeight, rect.bottom - rect.top);
    WritePrivateProfileStringA(kSectionFolder, kKeyProject, settings.projectFolder, file);
    WritePrivateProfileStringA(kSectionFolder, kKeyTemplate, settings.templateFolder, file);
}

void rememberLastProject(const char* path) {
    char file[kPathSize];
    settingsFilePath(file);
    WritePrivateProfileStringA(kSectionFolder, kKeyLastEditedProject, path, file);
}

void autoloadLastProject() {
    char file[kPathSize];
    settingsFilePath(file);
    char path[kPathSize];
    GetPrivateProfileStringA(kSectionFolder, kKeyLastEditedProject, kNone, path, sizeof(path),
                             file);
    if (std::strcmp(path, kNone) == 0) return;
    if (!openProject(path)) return;
    showLoadedProject();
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
