// Windows, handles and operations that the parts of the program share. Everything here
// belongs to the one GUI thread.
#ifndef STHENOLOG_APP_H
#define STHENOLOG_APP_H

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <limits>
#include <string>

#include "month_project.h"
#include "resource.h"

// ---- start-up, message loop, teardown (main_window.cpp, main.cpp) ----
extern HINSTANCE appInstance;
extern HACCEL acceleratorTable;
extern HWND MainWindow;
extern HWND savedFocus;
extern OSVERSIONINFOA osVersionInfo;

extern const char kMainClassName[];   // "SthenologMain"
extern const char kLeftClassName[];   // "SthenologLeft"
extern const char kRightClassName[];  // "SthenologRight"

void registerWindowClasses(HINSTANCE instance);
// Steps of WinMain up to the message loop: classes, today's month, the main window, the
// accelerators, the settings, the autoload, showing the window, the focus.
bool startSthenolog(HINSTANCE instance);
// The loop's handling of one message before dispatch: accelerators, then both day panels.
bool translateProgramMessage(MSG* message);
int runMessageLoop();
void tearDownSthenolog();
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- the screen's DPI (dpi.cpp, dialog_scaling.cpp) ----
// Sizes are given in pixels of a 96-DPI screen and the windows are laid out in pixels of the
// main window's DPI, each size scaled where it is used.
constexpr int kBaseDpi = 96;
extern int windowDpi;  // the DPI the windows are laid out for
// The window's DPI; the screen's where the system cannot tell a window's own.
int dpiOfWindow(HWND window);
int scaled(int pixels);    // a 96-DPI size in pixels of windowDpi
int unscaled(int pixels);  // pixels of windowDpi as pixels of a 96-DPI screen
int metricForDpi(int index);  // the system metric at windowDpi
void enableNonClientScaling(HWND window);  // at WM_NCCREATE of a top-level window
// The same font made for another DPI; the caller owns it.
HFONT fontForDpi(HFONT font, int fromDpi, int toDpi);
// Turns off the system's own rescaling of a modeless dialog and its controls at a DPI change:
// the program lays them out itself.
void keepDialogScalingToProgram(HWND dialog);
// The dialog's font as its template gives it, made for a DPI; nullptr when the template cannot
// be read. The caller owns the font.
HFONT dialogFontForDpi(HWND dialog, const char* templateName, int dpi);
// Puts every control of the dialog where its template places it in dialog units of the font,
// and gives it the font; `clientHeight` receives the template's height in that font. False, and
// nothing changed, when the dialog's controls are not its template's.
bool layOutDialogInFont(HWND dialog, const char* templateName, HFONT font, int* clientHeight);
// WM_DPICHANGED of the main window (layout.cpp): the suggested rectangle, then everything laid
// out and drawn again for the new DPI.
void onMainDpiChanged(HWND window, WPARAM wParam, LPARAM lParam);

// ---- small helpers every dialog uses (dialogs.cpp) ----
void centerWindow(HWND window);
// The file dialogs of the project and template commands: mode 1 opens, 0 saves.
constexpr int kChooseOpen = 1;
constexpr int kChooseSave = 0;
constexpr DWORD kChooseSaveFlags =
    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;  // 6150
constexpr DWORD kChooseOpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;  // 6148
inline constexpr char kChooseSaveTitle[] = "名前を付けて保存";
inline constexpr char kChooseOpenTitle[] = "ファイルを開く";
bool chooseFile(int mode, const char* title, const char* filter, const char* defaultExtension,
                char* file, char* fileTitle, const char* initialDirectory, DWORD flags);
int showError(const char* text);  // "エラー" box with the warning icon, owner MainWindow

// ---- limits of the text and number edits (input_limits.cpp) ----
// The edit holds at most maxBytes bytes however the text arrives; what does not fit is cut at a
// whole character, with a beep.
void limitInputBytes(HWND edit, int maxBytes);
// The edit holds digits only however the text arrives, at most maxDigits of them and no number
// above maxValue: a keystroke or paste that would pass either is refused with a beep. A paste
// without digits is refused too; one with other characters keeps its digits. With places > 0
// (1 or 2) the edit also takes one "." and at most that many digits after it, maxDigits then
// counting the whole part; full-width digits and "．" become ASCII, and a paste that is not
// such a number is refused whole.
void limitInputToNumber(HWND edit, int maxDigits, uint32_t maxValue, int places = 0);
constexpr int decimalDigits(uint32_t value) {
    return value < 10 ? 1 : 1 + decimalDigits(value / 10);
}
// The same for a field of the record: its type's largest value, in no more digits than the
// edit shows; `places` the decimals the field keeps beside it.
template <typename Field>
void limitInputToField(HWND edit, int shownDigits, int places = 0) {
    constexpr uint32_t largest = static_cast<uint32_t>(std::numeric_limits<Field>::max());
    constexpr int digits = decimalDigits(largest);
    limitInputToNumber(edit, shownDigits < digits ? shownDigits : digits, largest, places);
}
// Tells in the edit's balloon tip why a keystroke or paste was refused, a CP932 text saying
// what the field takes (「半角数字で入力してください」, 「65535 までの数です」). Every refusal of a
// number edit goes through it.
void showInputRefusal(HWND edit, const char* text);
HWND editOfCombo(HWND combo);  // the edit field of a drop-down combo box
int inputBeepsForTesting();  // the beeps of cut or refused input so far

// ---- command surface (commands.cpp) ----
extern HWND statusBar;
extern HWND toolbar;
extern HMENU menuBar;
extern HMENU fileMenu;
extern HMENU exercisePopupMenu;
extern HMENU dayPopupMenu;

void createChildWindows(HWND window);
void buildMenus(HWND window);
void destroyPopupMenus();
void refreshTitle();
// Part 1 of the status bar: the document's path, shortened in its middle when it does not fit.
void showDocumentPath();
void showLoadedProject();
// After a DPI change: the toolbar's images for the new DPI, the day panels' font on the
// controls that draw in it, the status bar's parts for that font.
void rescaleCommandSurface();
// Frees the fonts made for the controls at another DPI, once the windows are gone.
void releaseControlFonts();
void setStatusHelp(const char* text);  // part 0 of the status bar
// Part 0 for the item a WM_MENUSELECT names: its help from the table, or empty for an item
// without help.
struct MenuHelpEntry {
    UINT command;
    const char* text;
};
void showMenuHelp(const MenuHelpEntry* table, size_t count, WPARAM wParam);
// The width of the longest help of a table in the DC's font.
int widestMenuHelp(HDC dc, const MenuHelpEntry* table, size_t count);
void onMainCommand(HWND window, WPARAM wParam, LPARAM lParam);
// Offers to save a month with unsaved changes before a command that would lose them; true when
// the command may go on. The caption names the command's question.
extern const char kSaveChangesCaption[];  // New and Open
bool settleUnsavedChanges(const char* caption);
LRESULT onMainNotify(HWND window, LPARAM lParam);
// Grays 元に戻す and やり直し while there is nothing to undo or redo.
void onMainInitMenu(HWND window, HMENU menu);
void onMainMenuSelect(HWND window, WPARAM wParam);
void onMainExitMenuLoop(HWND window);
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK newProjectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- panes and divider (layout.cpp) ----
extern int splitterPos;
void layoutPanes();
int clampSplitter(int position);
void setSplitter(int position);
// The divider's place at start: 210 pixels of a 96-DPI screen.
void startSplitter();
void drawSplitterBar(int position);
void onSplitterButtonDown(HWND window, LPARAM lParam);
void onSplitterMouseMove(HWND window, LPARAM lParam);
void onSplitterButtonUp(HWND window, LPARAM lParam);
void onSplitterCaptureChanged(HWND window, HWND newCapture);
void resizeMainWindow(int command);  // 120, 121, 122
void onMainSize(HWND window, WPARAM wParam, LPARAM lParam);

// ---- settings (settings.cpp) ----
struct Settings {
    bool shutDownConfirmation;
    bool recoveryPosition;
    bool autoloadProjectFile;
    // The window was closed maximised; with recoveryPosition it opens maximised again, over
    // its stored rectangle, which is the one it is restored to.
    bool maximized;
    char projectFolder[kPathSize];
    char templateFolder[kPathSize];
};
extern Settings settings;

// The folder of the executable, false (and empty) when its path does not fit; tests point it at
// a private folder.
bool programFolder(char* out);  // kPathSize bytes
void setProgramFolderForTesting(const char* folder);
// setting.ini beside the executable; false (and empty) when that path does not fit, and then no
// setting is read or written.
bool settingsFilePath(char* out);  // kPathSize bytes
void loadSettings();
void saveSettings();
void autoloadLastProject();
// Records a saved project as LastEditedProject, for the next start's autoload.
void rememberLastProject(const char* path);
bool browseForFolder(HWND owner, UINT flags, char* out);
INT_PTR CALLBACK settingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- project and template files (file_commands.cpp) ----
// The text after the last path separator (a second byte 0x5C is no separator).
const char* fileNamePart(const char* path);
bool saveProject(int saveAs);
// Opens a month (the Open dialog when path is nullptr) and shows it; false when nothing was
// loaded. A file cut short is offered as an untitled, modified month.
bool openProject(const char* path);
bool saveTemplate(HWND owner);
bool openTemplate();

// ---- day list (calendar/day_list.cpp) ----
extern HWND DayListPane;
extern HWND dayList;
LRESULT CALLBACK dayListPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void fillDayList();
// Scrolls the day list so that the current day's row shows whole.
void showCurrentDayRow();
// Sizes the columns for the widest texts they show, in the list's font (once its font is set).
void fitDayListColumns();
// Scales the columns from the DPI they were sized for to windowDpi, each one still wide enough
// for its widest text.
void rescaleDayListColumns(int previousDpi);
void refreshExerciseCounts();
void setCurrentDayCount(int count);
void switchDay();

// ---- day editor (editor/day_editor.cpp) ----
extern HWND DayEditorPane;
extern HWND panelTabs;
extern HWND basicInfoPanel;
extern HWND healthPanel;
extern HWND exerciseList;
LRESULT CALLBACK dayEditorPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Copies the working copy of the current day into the model; a change it brings is a step of
// the undo history.
void commitCurrentDay();
void loadCurrentDay();
void markEdited();
// ---- undo and redo (editor/day_editor.cpp) ----
// The history starts again at the month as it is shown (New, Open, start-up), as its saved
// state.
void startDayHistory();
// Undo and Redo are possible: a step to go back or forward, or typing into a panel field that
// is not a step yet (it becomes one when the field loses the focus, or before an undo).
bool undoAvailable();
bool redoAvailable();
// The month one step back or forward, the day that step changed shown; the modified mark is
// set unless the month is then as it was saved.
void undoChange();
void redoChange();
// The font the day panels draw in; the tab control and the other controls without a font of
// their own draw in it too.
HFONT dayPanelFont();
// Lays both panels out again for windowDpi, in their template's font made for it. The fonts
// they drew in before are freed by releaseEarlierPanelFonts, once no control draws in them;
// releasePanelFonts frees every font made for the panels, after the panels are gone.
void rescaleDayPanels();
// ---- the panels fitted to the pane's width (editor/panel_fit.cpp) ----
// Records where the panel's template puts its controls, once they are there; the client height
// is the template's.
void captureBasicPanelLayout(int clientHeight);
void captureHealthPanelLayout(int clientHeight);
// Fits both panels' controls to a panel width; returns the panel height that shows all of them.
int fitDayPanels(int panelWidth);
// The panel width at which every control is where its template puts it.
int dayPanelsWholeWidth();
// The client width of the right pane that shows both panels whole.
int dayEditorWholeWidth();
// The window size that shows both panels whole, within the work area of the window's screen.
SIZE defaultMainWindowSize();
// Puts the main window at the default size in the middle of its screen's work area.
void placeMainWindowAtDefault();
void releaseEarlierPanelFonts();
void releasePanelFonts();
// The width of the longest status-bar help of the exercise popup menu in the DC's font.
int widestExerciseMenuHelp(HDC dc);
void subclassPanelEdges();
void unsubclassPanelEdges();
// Makes the next exercise array that commitCurrentDay requests fail, as an exhausted heap does.
void failNextDayArrayForTesting();

// ---- exercise list (editor/exercise_list.cpp) ----
extern int nextRowId;
extern int sortDirection[7];
void createExerciseColumns(HWND list);
// Sizes the "No." column for its header in the list's font (once its font is set).
void fitExerciseColumns();
// Scales the columns from the DPI they were sized for to windowDpi, the "No." header still whole.
void rescaleExerciseColumns(int previousDpi);
void setExerciseCell(HWND list, int row, int column, const char* text);
void clearExerciseList();
// A row's seven cells as an exercise record (numbers parsed, body part by name, texts cut to
// their fields) and back; insertExerciseRow inserts at the row with a new rowId.
void readExerciseRow(int row, ExerciseEntry& entry);
void insertExerciseRow(int row, const ExerciseEntry& entry);
void deleteSelectedExercises();
void moveExerciseUp();
void moveExerciseDown();
void duplicateSelectedExercises();
// True when the current day can take `more` rows; otherwise tells the user and gives false. A
// day holds no more rows than a project file carries for one day, so every day saved opens again.
bool roomForExerciseRows(int more);
void renumberExercises();
void selectAllExercises();
void sortExercisesByColumn(int column);
int CALLBACK compareExerciseRows(LPARAM first, LPARAM second, LPARAM column);
int handleDayEditorNotify(HWND list, WPARAM wParam, NMHDR* header);
void showExercisePopup(int x, int y);
// Whether the row beats a record of the earlier days (its tip and its colour tell it).
bool exerciseRowIsRecord(int row);

// ---- exercise clipboard (editor/exercise_clipboard.cpp) ----
void copyExercises(int cut);
void pasteExercises();
void releaseExerciseClipboard();
int exerciseClipboardCount();

// ---- exercise editor (editor/exercise_editor.cpp) ----
void editExercises(int mode);
// Shows the history lines of the open exercise editor again (nothing when none is open).
void refreshEditorHistory();

// ---- the lifts of earlier days (editor/lift_history.cpp) ----
// Posted to the main window by the worker that read the month files.
constexpr UINT WM_LIFT_HISTORY = WM_APP + 20;
// Reads, in the background, the month files of the folder that holds the document and its
// subfolders (the document's own month comes from memory); again when they changed since.
// A month without a file uses itself alone.
void refreshLiftHistory();
void takeLiftHistory();  // on WM_LIFT_HISTORY
// The earlier days of the month in memory changed (committed, loaded).
void liftHistoryMonthChanged();
void stopLiftHistory();
// The history of the folder and month shown has arrived (or there was none to read); a read
// again of the same folder, to follow changed files, leaves it ready.
bool liftHistoryReady();
int liftHistorySkippedFiles();
// The lines the editor shows for a name: the last day before the current one with it, and
// its best set by e1RM; false when there is none.
bool describeLastTime(const char* name, std::string& text);
bool describeBest(const char* name, std::string& text);
// Weight, reps, sets and body part of the last day's first set of the name.
bool lastTimeFirstSet(const char* name, ExerciseEntry& entry);
// The record a row beats (every earlier day's e1RM of its exercise, or the rep max for its
// reps), as the status bar tells it; false when it beats none.
bool describeRecord(const ExerciseEntry& row, std::string& text);

#endif
