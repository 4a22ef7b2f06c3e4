// Save, Save As and Open of the month file: the dialogs and messages around the file format.
// The file is written whole to a temporary file and only then put in place of the old one,
// and a file is decoded into a separate month before it replaces the open document.
#include <string>

#include "app.h"
#include "file_io.h"
#include "history.h"
#include "project_format.h"
#include "text.h"
#include "texts.h"

namespace {

const char kProjectFilter[] = "プロジェクトファイル(*.pjt)\0*.pjt\0All Files(*.*)\0*.*\0\0";
const char kDefaultExtension[] = "*.txt";

// Whether Save can go to the path without asking, tested without touching the file: an
// existing file must open for writing (opened, not truncated), and its folder must take the
// temporary file that will replace it.
bool canRewrite(const char* path) {
    if (path[0] == '\0') return false;
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
        HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
    }
    if (fileNamePart(path) == path) return false;  // no folder given
    return folderTakesTemporaryFile(path);
}

}  // namespace

const char* fileNamePart(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; p = CharNextA(p)) {
        if (*p == '\\' || *p == '/') name = p + 1;
    }
    return name;
}

bool saveProject(int saveAs) {
    char path[kPathSize];
    char fileTitle[kPathSize] = "";
    copyText(path, sizeof path, documentTitle);
    if (!saveAs) {
        // A file that can no longer be written goes through Save As, proposed at its full path.
        copyText(path, sizeof path, documentPath);
        if (!canRewrite(documentPath)) saveAs = 1;
    }
    if (saveAs && !chooseFile(kChooseSave, kChooseSaveTitle, kProjectFilter, kDefaultExtension, path,
                              fileTitle, settings.projectFolder, kChooseSaveFlags))
        return false;

    commitCurrentDay();
    switch (writeFileReplacing(path, encodeProject(monthProject))) {
    case WriteResult::Ok:
        break;
    case WriteResult::CannotOpen:
        showError(kMsgCannotOpen);
        return false;
    case WriteResult::WriteFailed:
        showError(kMsgWriteFailed);
        return false;
    }

    isModified = false;
    markHistorySaved();
    copyText(documentPath, sizeof documentPath, path);
    if (saveAs)
        copyText(documentTitle, sizeof documentTitle,
                 fileTitle[0] != '\0' ? fileTitle : fileNamePart(path));
    refreshTitle();
    rememberLastProject(documentPath);
    refreshLiftHistory();
    return true;
}

bool openProject(const char* path) {
    char chosen[kPathSize] = "";
    char fileTitle[kPathSize] = "";
    if (path != nullptr) {
        copyText(chosen, sizeof chosen, path);
        copyText(fileTitle, sizeof fileTitle, fileNamePart(chosen));
    } else if (!chooseFile(kChooseOpen, kChooseOpenTitle, kProjectFilter, kDefaultExtension, chosen,
                           fileTitle, settings.projectFolder, kChooseOpenFlags)) {
        return false;
    }

    std::string bytes;
    if (!readWholeFile(chosen, bytes)) {
        showError(kMsgCannotOpen);
        return false;
    }
    MonthProject loaded;
    ProjectDecodeReport report;
    bool whole = true;
    switch (decodeProject(bytes.data(), bytes.size(), monthProject, loaded, &report)) {
    case ProjectDecodeResult::Ok:
        break;
    case ProjectDecodeResult::NotProject:
        MessageBoxA(MainWindow, kMsgNotProject, report.firstLine.c_str(), MB_ICONWARNING | MB_OK);
        return false;
    case ProjectDecodeResult::Corrupt:
        showError(kMsgCorruptProject);
        return false;
    case ProjectDecodeResult::Incomplete:
        // What a cut file holds is offered as a new month, so that no save can write it over
        // the original, which may hold more than could be read.
        if (MessageBoxA(MainWindow, kMsgIncompleteProject, kErrorCaption,
                        MB_ICONWARNING | MB_YESNO) != IDYES) {
            releaseMonthExercises(loaded);
            return false;
        }
        whole = false;
        break;
    case ProjectDecodeResult::NoMemory:
        showError(kMsgNoMemory);
        return false;
    }

    adoptMonth(loaded);
    if (whole) {
        copyText(documentPath, sizeof documentPath, chosen);
        copyText(documentTitle, sizeof documentTitle,
                 fileTitle[0] != '\0' ? fileTitle : fileNamePart(chosen));
    } else {
        documentPath[0] = '\0';
        copyText(documentTitle, sizeof documentTitle, kUntitledTitle);
    }
    showLoadedProject();
    // A month read only in part is a change not yet saved anywhere.
    isModified = !whole;
    if (!whole) forgetHistorySaved();
    refreshTitle();
    return true;
}
