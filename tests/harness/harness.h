// Starting the program's windows inside a test process, waiting for conditions while pumping
// messages, answering modal dialogs from a hook, and input as a user's keyboard and mouse give.
#ifndef STHENOLOG_HARNESS_H
#define STHENOLOG_HARNESS_H

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace harness {

// A new, empty folder that stands for the executable's folder (setting.ini, project/, ...).
std::string makeTestFolder();
// A new folder whose path is exactly `length` bytes, nested below a new test folder; the levels
// are made as far as their paths fit (below 260 bytes). `parent` receives the folder that holds
// the last level.
std::string makeTestFolderOfLength(size_t length, std::string* parent = nullptr);
// Writes a file in the test folder (or at an absolute path) with the given bytes.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
// The names in a folder that match a wildcard pattern, without "." and "..".
std::vector<std::string> filesIn(const std::string& folder, const char* pattern = "*");

// Runs the start-up of WinMain with the test folder standing for the executable's folder.
// Returns when the main window is shown and the pending messages are handled.
bool startProgram(const std::string& folder = "");
const std::string& programFolder();

// Handles every queued message the way the program's loop does (accelerators, panels, dispatch).
void pump();
// Pumps until the condition holds or the timeout passes; returns the condition's last value.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs the program's own message loop until WM_QUIT; a timeout ends it with -99.
int runLoopUntilQuit(int timeoutMs = 10000);

// ---- modal dialogs and message boxes ----
struct Dialog {
    HWND window = nullptr;
    std::string className;
    std::string caption;
    std::string text;       // static 65535 of a message box
    bool expected = false;  // a handler was waiting for it
};
using DialogHandler = std::function<void(HWND)>;
// Queues a handler for the next dialog or message box that opens. It runs inside the modal
// loop once the dialog is up. A dialog that opens with no handler queued is recorded as
// unexpected and cancelled, and fails the test when it ends; so does a handler still queued
// at the end, whose dialog never opened.
void onNextDialog(DialogHandler handler);
const std::vector<Dialog>& dialogsSeen();
size_t pendingDialogHandlers();
void clearDialogsSeen();
// Static controls created on this thread since the program started, dialogs' own included.
size_t staticControlsCreated();

// What a message box shows: its text, caption, owner, icon and buttons.
struct MessageBoxSeen {
    std::string text;
    std::string caption;
    HWND owner = nullptr;
    // The box shows the warning icon: a visible icon control of its own shows it, and no
    // control of the box holds another icon.
    bool warningIcon = false;
    bool yesAndNoOnly = false;  // Yes and No are its only buttons
};
// Answers the next message box with the button after recording what it shows.
void answerMessageBoxSeen(int button, MessageBoxSeen* seen);

// Sets the date of the New dialog's picker.
void setNewDialogDate(HWND dialog, int year, int month, int day);
// Answers the question that New and Open ask first about a month with unsaved changes (Yes,
// No or Cancel); a test fails when the box that comes is another one.
void answerSaveQuestion(int button);

// Every queued answer used and every dialog closed again: the command has run to its end.
bool dialogsDone();
// A command as a click on its menu item sends it, run to its end (its dialogs answered).
void menuCommand(UINT command);
// The edit inside a file dialog's file-name field (control 1148).
HWND fileNameEdit(HWND dialog);
// Answers the next file dialog with a full path and confirms it.
void answerFileDialog(const std::string& path);

std::string text(HWND window);
std::string itemText(HWND dialog, int id);
void setItemText(HWND dialog, int id, const std::string& value);
// Posts the command a click on the button gives; the modal call then returns its answer.
void pressButton(HWND dialog, int id);
// Finds a top-level window of this thread with the class (and caption, when given).
HWND findThreadWindow(const char* className, const char* caption = nullptr);

// ---- input ----
// Makes the main window the foreground window, so keystrokes reach it.
bool bringToFront(HWND window = nullptr);
// Presses the keys in order and releases them in reverse, through SendInput.
void keys(std::initializer_list<WORD> virtualKeys);
// Types text into the control with the focus as replacing its selection (EN_CHANGE follows).
void typeInto(HWND edit, const std::string& value);
// Clicks at a point of a window's client area with the real mouse (SendInput): the mouse is
// moved there first and the buttons go to that point.
void click(HWND window, int x, int y, bool right = false);
// Moves the real mouse to a point of a window's client area, waits until it is there and
// the move has been handled (fails the test when it does not get there).
void moveMouse(HWND window, int x, int y);
// Presses or releases a button of the real mouse at the point moveMouse last placed it (where
// the mouse is when nothing else has moved it).
void mouseButton(bool right, bool down);
void doubleClick(HWND window, int x, int y);

// ---- text input ----
// Types a CP932 text as keystrokes, one key per character (as an on-screen keyboard or an input
// method without composition sends them); a CR LF line break is the Enter key.
void typeCharacters(const std::string& text);
// Puts a CP932 text on the system clipboard.
void setClipboardText(const std::string& text);
// Pastes the clipboard into an edit through the edit's own context menu: the menu opens as
// WM_CONTEXTMENU opens it, and its paste item (貼り付け(&P)) is chosen by its key from inside
// the menu's loop. Returns once that loop has returned.
void pasteFromContextMenu(HWND edit);
// Handles the queued messages as the modal loop of a dialog does: the dialog's keyboard
// handling, then dispatch, and no accelerators.
void pumpDialog(HWND dialog);
// Waits until the input sent so far has been handled: a marker keystroke, sent after it, has
// been taken from the queue. Pumps as the program's loop does, or as the dialog's modal loop
// does when a dialog is given.
bool inputHandled(HWND dialog = nullptr, int timeoutMs = 5000);
// Inside a dialog's handler: waits until its modal loop has shown it and makes it the
// foreground window, so that keys reach it.
bool dialogShown(HWND dialog, int timeoutMs = 5000);

// ---- where controls are ----
// A window's rectangle in the client coordinates of another (its parent or dialog).
RECT rectIn(HWND parent, HWND window);
// A rectangle in dialog units of the dialog, in its pixels.
RECT dialogUnits(HWND dialog, int x, int y, int width, int height);
bool overlap(const RECT& a, const RECT& b);
// The static control of a dialog that shows the text, nullptr when there is none.
HWND staticNamed(HWND dialog, const std::string& value);

// ---- reading the program back ----
std::string cell(HWND list, int row, int column);
// The font a window draws its text in (WM_GETFONT), nullptr when it has none of its own.
HFONT fontOf(HWND window);
// The width in pixels of a text in a window's own font (the system font when it has none).
int textWidth(HWND window, const std::string& value);

// Pixels as 0x00RRGGBB values, top-down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> values;
    uint32_t at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
    bool operator==(const Pixels& other) const {
        return width == other.width && height == other.height && values == other.values;
    }
    bool operator!=(const Pixels& other) const { return !(*this == other); }
};
uint32_t rgbOf(COLORREF colour);
int countColour(const Pixels& pixels, COLORREF colour);
// Paints into a 32-bit bitmap of the given size through `draw` and returns its pixels.
Pixels renderPixels(int width, int height, const std::function<void(HDC)>& draw);
// What the screen shows in a rectangle of screen coordinates.
Pixels grabScreen(const RECT& rect);
// What the screen shows in a rectangle of a window's client area, once it has painted.
Pixels grabClient(HWND window, const RECT& rect);
// The text drawn in a rectangle of a window's client area, repainted first: its dark pixels
// (1) and the others (0), cropped to where the dark ones are. Grid lines, themes and row
// colours are lighter than any text; two texts drawn alike give equal results.
Pixels textInk(HWND window, RECT rect);
// The title drawn in a header item of a list view, without the item's dividers (textInk).
Pixels headerInk(HWND list, int item);
// The text drawn in a part of the status bar (textInk, inside the part's edge).
Pixels statusPartInk(int part);
// Highlights the item of the main menu or of the exercise popup menu whose status-bar help is
// widest in the status bar's font, as the mouse highlights it; returns that help.
std::string highlightWidestMenuHelp();
int rowCount(HWND list);
bool rowSelected(HWND list, int row);
bool rowFocused(HWND list, int row);

// The exercise list: the seven cell texts of a row, read and written as the user sees them.
using ExerciseRow = std::array<std::string, 7>;
// Appends the rows after the last one, cell by cell.
void appendExerciseRows(const std::vector<ExerciseRow>& rows);
ExerciseRow exerciseRow(int row);
std::vector<ExerciseRow> exerciseRows();
// Selects exactly these rows; no row keeps the focus.
void selectExerciseRows(std::initializer_list<int> rows);

}  // namespace harness

#endif
