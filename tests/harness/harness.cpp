#include "harness.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <set>

#include "app.h"
#include "expected_texts.h"
#include "list_view.h"

namespace harness {

namespace {

std::string folderOfProgram;
std::deque<DialogHandler> handlers;
std::vector<Dialog> seen;
// The dialogs cancelled because no handler waited for them, kept apart from `seen` (which
// tests clear) until the test ends.
std::vector<Dialog> unexpected;
std::set<HWND> handled;
HHOOK cbtHook;
HWND messageWindow;
constexpr UINT kRunHandler = WM_APP + 1;
std::deque<std::pair<HWND, DialogHandler>> ready;
size_t staticsCreated;

std::string classOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof(name));
    return name;
}

// Cancels a dialog nobody expected with the first answer it offers.
void cancelUnexpected(HWND dialog) {
    for (int id : {IDCANCEL, IDNO, IDOK}) {
        if (GetDlgItem(dialog, id)) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
            return;
        }
    }
    PostMessageA(dialog, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK messageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunHandler) {
        while (!ready.empty()) {
            auto entry = ready.front();
            ready.pop_front();
            if (IsWindow(entry.first)) entry.second(entry.first);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK cbtProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (classOf(window) == "#32770" && handled.insert(window).second) {
            Dialog dialog;
            dialog.window = window;
            dialog.className = classOf(window);
            dialog.caption = text(window);
            dialog.text = itemText(window, 0xFFFF);
            dialog.expected = !handlers.empty();
            seen.push_back(dialog);
            if (!dialog.expected) unexpected.push_back(dialog);
            DialogHandler handler =
                dialog.expected ? handlers.front() : DialogHandler(cancelUnexpected);
            if (dialog.expected) handlers.pop_front();
            ready.emplace_back(window, handler);
            PostMessageA(messageWindow, kRunHandler, 0, 0);
        }
    } else if (code == HCBT_CREATEWND) {
        char name[16] = "";
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof(name));
        if (lstrcmpiA(name, "Static") == 0) ++staticsCreated;
    } else if (code == HCBT_DESTROYWND) {
        // A handle can come back for a later dialog, and a long run opens many of them.
        handled.erase(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(cbtHook, code, wParam, lParam);
}

void installHook() {
    if (cbtHook) return;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = messageWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SthenologTestMessages";
    RegisterClassA(&windowClass);
    messageWindow = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0,
                                    HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    cbtHook = SetWindowsHookExA(WH_CBT, cbtProc, nullptr, GetCurrentThreadId());
}

BOOL CALLBACK findProc(HWND window, LPARAM lParam) {
    auto* query = reinterpret_cast<std::pair<std::pair<const char*, const char*>, HWND>*>(lParam);
    if (classOf(window) != query->first.first) return TRUE;
    if (query->first.second && text(window) != query->first.second) return TRUE;
    query->second = window;
    return FALSE;
}

void sendInputs(std::vector<INPUT>& inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

std::string makeTestFolder() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    static int counter;
    char folder[MAX_PATH];
    std::snprintf(folder, sizeof(folder), "%ssthenolog-test-%lu-%lu-%d", temp,
                  GetCurrentProcessId(), GetTickCount(), ++counter);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

std::string makeTestFolderOfLength(size_t length, std::string* parent) {
    std::string folder = makeTestFolder();
    while (folder.size() + 1 < length) {
        if (parent) *parent = folder;
        size_t room = length - folder.size() - 1;
        // A level before the last leaves at least one byte for it.
        size_t part = room <= 200 ? room : (room == 201 ? 199 : 200);
        folder += "\\" + std::string(part, 'd');
        if (folder.size() < MAX_PATH) CreateDirectoryA(folder.c_str(), nullptr);
    }
    return folder;
}

void writeFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::string readFile(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

bool fileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> filesIn(const std::string& folder, const char* pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

bool startProgram(const std::string& folder) {
    installHook();
    folderOfProgram = folder.empty() ? makeTestFolder() : folder;
    setProgramFolderForTesting(folderOfProgram.c_str());
    bool started = startSthenolog(GetModuleHandleA(nullptr));
    pump();
    return started && IsWindowVisible(MainWindow);
}

const std::string& programFolder() { return folderOfProgram; }

// The program's loop takes the messages in their Unicode form (shell/main.cpp); so does this.
void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (translateProgramMessage(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

namespace {
// Handles the queued messages with `pumpOnce` until the condition holds or the timeout passes,
// sleeping between rounds until a message comes (10 ms at most); returns the condition's last
// value.
bool waitPumping(const std::function<void()>& pumpOnce, const std::function<bool()>& condition,
                 int timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        pumpOnce();
        if (condition()) return true;
        if (static_cast<int>(GetTickCount() - start) > timeoutMs) return condition();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
}  // namespace

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return waitPumping(pump, condition, timeoutMs);
}

namespace {
bool loopTimedOut;
void CALLBACK quitOnTimeout(HWND, UINT, UINT_PTR, DWORD) {
    loopTimedOut = true;
    PostQuitMessage(-99);
}
}  // namespace

int runLoopUntilQuit(int timeoutMs) {
    loopTimedOut = false;
    UINT_PTR timer = SetTimer(nullptr, 0, timeoutMs, quitOnTimeout);
    int result = runMessageLoop();
    KillTimer(nullptr, timer);
    return loopTimedOut ? -99 : result;
}

void onNextDialog(DialogHandler handler) {
    installHook();
    handlers.push_back(std::move(handler));
}

size_t staticControlsCreated() { return staticsCreated; }

const std::vector<Dialog>& dialogsSeen() { return seen; }
size_t pendingDialogHandlers() { return handlers.size(); }
void clearDialogsSeen() { seen.clear(); }

namespace {
// Fails a test that met a dialog nobody queued a handler for (the harness cancelled it) or
// that queued a handler no dialog came for. A failure added in OnTestEnd still counts for the
// test: this listener is appended after the result printer, so it runs before the printer
// reports the test.
class DialogAccounting : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        unexpected.clear();
        handlers.clear();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Long captions (a damaged file's first line) are cut for the report.
        auto shortened = [](const std::string& text) {
            return text.size() <= 120 ? text : text.substr(0, 120) + "...";
        };
        for (const Dialog& dialog : unexpected)
            ADD_FAILURE() << "a dialog no handler was queued for opened and was cancelled: "
                          << "caption '" << shortened(dialog.caption) << "', text '"
                          << shortened(dialog.text) << "'";
        if (!handlers.empty())
            ADD_FAILURE() << handlers.size()
                          << " queued dialog handler(s) left unused: the dialog never opened";
        unexpected.clear();
        handlers.clear();
    }
};

// Every test binary that links the harness gets the listener before its main runs.
const bool dialogAccountingInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DialogAccounting);
    return true;
}();
}  // namespace

namespace {
struct IconsSeen {
    HWND box = nullptr;
    HICON warning = nullptr;
    bool warningShown = false;  // by a visible icon control of the box itself
    bool otherIcon = false;     // held by any control of the box
};

BOOL CALLBACK lookAtIcon(HWND control, LPARAM lParam) {
    auto* icons = reinterpret_cast<IconsSeen*>(lParam);
    HICON icon = reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0));
    if (icon == nullptr) return TRUE;
    if (icon != icons->warning) {
        icons->otherIcon = true;
    } else if (GetParent(control) == icons->box && IsWindowVisible(control) &&
               (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        icons->warningShown = true;
    }
    return TRUE;
}
}  // namespace

void answerMessageBoxSeen(int button, MessageBoxSeen* seen) {
    onNextDialog([button, seen](HWND box) {
        seen->text = itemText(box, 0xFFFF);
        seen->caption = text(box);
        seen->owner = GetWindow(box, GW_OWNER);
        IconsSeen icons;
        icons.box = box;
        icons.warning = LoadIconA(nullptr, IDI_WARNING);
        EnumChildWindows(box, lookAtIcon, reinterpret_cast<LPARAM>(&icons));
        seen->warningIcon = icons.warningShown && !icons.otherIcon;
        seen->yesAndNoOnly = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) &&
                             !GetDlgItem(box, IDOK) && !GetDlgItem(box, IDCANCEL);
        pressButton(box, button);
    });
}

void setNewDialogDate(HWND dialog, int year, int month, int day) {
    SYSTEMTIME date = {};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    SendDlgItemMessageA(dialog, IDC_NEW_DATE, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&date));
}

void answerSaveQuestion(int button) {
    onNextDialog([button](HWND box) {
        EXPECT_EQ(text(box), uiText::kSaveQuestionCaption)
            << "another box came: " << itemText(box, 0xFFFF);
        pressButton(box, button);
    });
}

bool dialogsDone() {
    if (pendingDialogHandlers() != 0) return false;
    for (const Dialog& dialog : dialogsSeen())
        if (IsWindow(dialog.window)) return false;
    return true;
}

void menuCommand(UINT command) {
    PostMessageA(MainWindow, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    EXPECT_TRUE(waitUntil([] { return dialogsDone(); })) << "command " << command << " did not end";
    pump();
}

HWND fileNameEdit(HWND dialog) {
    HWND field = GetDlgItem(dialog, 1148);
    if (!field) return nullptr;
    HWND combo = FindWindowExA(field, nullptr, "ComboBox", nullptr);
    HWND edit = FindWindowExA(combo ? combo : field, nullptr, "Edit", nullptr);
    return edit ? edit : field;
}

void answerFileDialog(const std::string& path) {
    onNextDialog([path](HWND dialog) {
        SendMessageA(fileNameEdit(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        pressButton(dialog, IDOK);
    });
}

std::string text(HWND window) {
    char buffer[4096] = "";
    GetWindowTextA(window, buffer, sizeof(buffer));
    return buffer;
}

std::string itemText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    return item ? text(item) : std::string();
}

void setItemText(HWND dialog, int id, const std::string& value) {
    SetDlgItemTextA(dialog, id, value.c_str());
}

void pressButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

HWND findThreadWindow(const char* className, const char* caption) {
    std::pair<std::pair<const char*, const char*>, HWND> query{{className, caption}, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), findProc, reinterpret_cast<LPARAM>(&query));
    return query.second;
}

bool bringToFront(HWND window) {
    if (!window) window = MainWindow;
    SetForegroundWindow(window);
    SetActiveWindow(window);
    return waitUntil([&] { return GetForegroundWindow() == window; }, 3000);
}

void keys(std::initializer_list<WORD> virtualKeys) {
    std::vector<INPUT> inputs;
    for (WORD key : virtualKeys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto it = virtualKeys.end(); it != virtualKeys.begin();) {
        --it;
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *it;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    sendInputs(inputs);
}

void typeInto(HWND edit, const std::string& value) {
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(value.c_str()));
}

namespace {
// A move of the mouse to a point of a window's client area, in absolute coordinates.
INPUT mouseMove(HWND window, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // The middle of the pixel in the 0..65535 range, so either rounding maps back to it.
    input.mi.dx = static_cast<LONG>((2LL * point.x + 1) * 32768 / width);
    input.mi.dy = static_cast<LONG>((2LL * point.y + 1) * 32768 / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}
// The last point moveMouse took the pointer to, in the absolute coordinates of a move.
bool pointerPlaced = false;
LONG placedX = 0, placedY = 0;
}  // namespace

// Under Wine on X a move can be followed by a stale move back to where the pointer was; the
// move is therefore sent again once it has been handled, until the pointer has been found at
// the point after two handled moves in a row, so that the last mouse message names the new
// position. A pointer that does not get there within ten seconds (a busy machine may take a
// while to deliver each move) fails the test.
void moveMouse(HWND window, int x, int y) {
    POINT target = {x, y};
    ClientToScreen(window, &target);
    // In a dialog the input is handled as its modal loop handles it.
    HWND root = GetAncestor(window, GA_ROOT);
    HWND dialog = root && classOf(root) == "#32770" ? root : nullptr;
    auto pointerThere = [&] {
        POINT now;
        GetCursorPos(&now);
        return now.x == target.x && now.y == target.y;
    };
    const DWORD start = GetTickCount();
    const DWORD limitMs = 10000;
    auto leftMs = [&] {
        DWORD spent = GetTickCount() - start;
        return spent >= limitMs ? 0 : static_cast<int>(limitMs - spent);
    };
    int settled = 0;
    INPUT move = mouseMove(window, x, y);
    pointerPlaced = true;
    placedX = move.mi.dx;
    placedY = move.mi.dy;
    while (settled < 2) {
        std::vector<INPUT> inputs = {move};
        sendInputs(inputs);
        bool arrived = dialog ? waitPumping([dialog] { pumpDialog(dialog); }, pointerThere, leftMs())
                              : waitUntil(pointerThere, leftMs());
        if (!arrived) break;
        if (!inputHandled(dialog)) {
            ADD_FAILURE() << "the mouse move to (" << target.x << ", " << target.y
                          << ") was not handled";
            return;
        }
        settled = pointerThere() ? settled + 1 : 0;
        if (leftMs() == 0) break;
    }
    EXPECT_EQ(settled, 2) << "the pointer did not stay at (" << target.x << ", " << target.y
                          << ") on the screen within " << limitMs << " ms";
}

// The button event carries the point moveMouse placed the pointer at, so that it lands there
// even if a stale move from the desktop took the pointer away after it was placed.
void mouseButton(bool right, bool down) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                             : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    if (pointerPlaced) {
        input.mi.dx = placedX;
        input.mi.dy = placedY;
        input.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    std::vector<INPUT> inputs = {input};
    sendInputs(inputs);
}

void click(HWND window, int x, int y, bool right) {
    moveMouse(window, x, y);
    mouseButton(right, true);
    mouseButton(right, false);
}

void doubleClick(HWND window, int x, int y) {
    click(window, x, y);
    click(window, x, y);
}

namespace {
std::wstring wideOf(const std::string& text) {
    if (text.empty()) return std::wstring();
    int length = static_cast<int>(text.size());
    int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, &wide[0], size);
    return wide;
}

INPUT keyInput(WORD key, WORD scan, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

// Input is handled in order: once a later keystroke has been taken from the queue, everything
// typed and clicked before it has been handled too. The marker is F24, which no window of the
// program uses; a keyboard hook of the thread counts the times it is taken.
int markersTaken;
LRESULT CALLBACK watchMarker(int code, WPARAM key, LPARAM flags) {
    if (code == HC_ACTION && key == VK_F24 && (flags & 0x80000000) == 0) ++markersTaken;
    return CallNextHookEx(nullptr, code, key, flags);
}
}  // namespace

void typeCharacters(const std::string& text) {
    std::wstring wide = wideOf(text);
    std::vector<INPUT> inputs;
    for (size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'\r' && i + 1 < wide.size() && wide[i + 1] == L'\n') {
            inputs.push_back(keyInput(VK_RETURN, 0, 0));
            inputs.push_back(keyInput(VK_RETURN, 0, KEYEVENTF_KEYUP));
            ++i;
            continue;
        }
        inputs.push_back(keyInput(0, wide[i], KEYEVENTF_UNICODE));
        inputs.push_back(keyInput(0, wide[i], KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    if (!inputs.empty()) sendInputs(inputs);
}

void setClipboardText(const std::string& text) {
    std::wstring wide = wideOf(text);
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory) {
        std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

namespace {
UINT_PTR pasteTimer;
// Runs inside the context menu's loop: chooses the paste item by its key once the menu is up.
void CALLBACK choosePasteItem(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menu = FindWindowA("#32768", nullptr);
    if (!menu || !IsWindowVisible(menu)) return;
    KillTimer(nullptr, timer);
    pasteTimer = 0;
    keys({'P'});
}
}  // namespace

void pasteFromContextMenu(HWND edit) {
    RECT rect;
    GetWindowRect(edit, &rect);
    pasteTimer = SetTimer(nullptr, 0, 20, choosePasteItem);
    SendMessageA(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit),
                 MAKELPARAM(rect.left + 4, rect.top + 4));
    // The menu's loop has returned; a timer that never found the menu must not choose in a
    // later one.
    if (pasteTimer) KillTimer(nullptr, pasteTimer);
    pasteTimer = 0;
}

void pumpDialog(HWND dialog) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (IsWindow(dialog) && IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool inputHandled(HWND dialog, int timeoutMs) {
    static HHOOK hook = SetWindowsHookExA(WH_KEYBOARD, watchMarker, nullptr, GetCurrentThreadId());
    if (!hook) return false;
    int before = markersTaken;
    std::vector<INPUT> marker = {keyInput(VK_F24, 0, 0), keyInput(VK_F24, 0, KEYEVENTF_KEYUP)};
    sendInputs(marker);
    std::function<void()> pumpOnce = [dialog] {
        if (dialog)
            pumpDialog(dialog);
        else
            pump();
    };
    if (!waitPumping(pumpOnce, [before] { return markersTaken > before; }, timeoutMs)) return false;
    // One more round for what came in since the marker was taken (its key release among it).
    pumpOnce();
    return true;
}

// A dialog's modal loop shows the dialog once its queue has run empty. A handler that runs
// before that (the dialog took the activation while it was made) holds the loop up, so it
// shows the dialog as the loop would.
bool dialogShown(HWND dialog, int timeoutMs) {
    if (!IsWindow(dialog)) return false;
    pumpDialog(dialog);
    if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
    SetForegroundWindow(dialog);
    bool front = waitPumping([dialog] { pumpDialog(dialog); },
                             [dialog] { return GetForegroundWindow() == dialog; }, timeoutMs);
    return front && IsWindowVisible(dialog) != FALSE;
}

RECT rectIn(HWND parent, HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT dialogUnits(HWND dialog, int x, int y, int width, int height) {
    RECT rect = {x, y, x + width, y + height};
    MapDialogRect(dialog, &rect);
    return rect;
}

bool overlap(const RECT& a, const RECT& b) {
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

HWND staticNamed(HWND dialog, const std::string& value) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (lstrcmpiA(classOf(child).c_str(), "Static") == 0 && text(child) == value) return child;
    return nullptr;
}

std::string cell(HWND list, int row, int column) {
    char buffer[1024];
    lvGetText(list, row, column, buffer, sizeof(buffer));
    return buffer;
}

uint32_t rgbOf(COLORREF colour) {
    return (static_cast<uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

int countColour(const Pixels& pixels, COLORREF colour) {
    int count = 0;
    for (uint32_t value : pixels.values) count += value == rgbOf(colour);
    return count;
}

Pixels renderPixels(int width, int height, const std::function<void(HDC)>& draw) {
    Pixels pixels;
    if (width <= 0 || height <= 0) return pixels;
    pixels.width = width;
    pixels.height = height;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    draw(memory);
    GdiFlush();
    const uint32_t* source = static_cast<const uint32_t*>(bits);
    pixels.values.assign(source, source + static_cast<size_t>(width) * height);
    for (uint32_t& value : pixels.values) value &= 0xFFFFFF;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

Pixels grabScreen(const RECT& rect) {
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    return renderPixels(width, height, [&](HDC memory) {
        HDC screen = GetDC(nullptr);
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

Pixels grabClient(HWND window, const RECT& rect) {
    UpdateWindow(window);
    RECT screen = rect;
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    return grabScreen(screen);
}

HFONT fontOf(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}

int textWidth(HWND window, const std::string& value) {
    HDC dc = GetDC(window);
    HFONT font = fontOf(window);
    HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    SIZE size = {};
    GetTextExtentPoint32A(dc, value.c_str(), static_cast<int>(value.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return size.cx;
}

Pixels textInk(HWND window, RECT rect) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    pump();
    Pixels shown = grabClient(window, rect);
    auto brightness = [](uint32_t v) { return ((v >> 16) & 255) + ((v >> 8) & 255) + (v & 255); };
    // The background is the colour most of the rectangle shows.
    std::map<uint32_t, int> counts;
    for (uint32_t value : shown.values) ++counts[value];
    uint32_t background = 0;
    int most = 0;
    for (const auto& entry : counts)
        if (entry.second > most) background = entry.first, most = entry.second;
    auto dark = [&](uint32_t v) { return brightness(v) + 120 < brightness(background); };
    int left = shown.width, right = -1, top = shown.height, bottom = -1;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (dark(shown.at(x, y))) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    Pixels ink;
    if (right < 0) return ink;
    ink.width = right - left + 1;
    ink.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) ink.values.push_back(dark(shown.at(x, y)) ? 1 : 0);
    return ink;
}

Pixels headerInk(HWND list, int item) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    RECT rect;
    SendMessageA(header, HDM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
    InflateRect(&rect, -2, -2);
    return textInk(header, rect);
}

Pixels statusPartInk(int part) {
    RECT rect;
    SendMessageA(statusBar, SB_GETRECT, part, reinterpret_cast<LPARAM>(&rect));
    InflateRect(&rect, -2, -2);
    return textInk(statusBar, rect);
}

std::string highlightWidestMenuHelp() {
    struct Help {
        bool popup;  // a help of the exercise popup menu, shown by the right pane
        unsigned command;
        const char* text;
    };
    std::vector<Help> helps;
    for (const uiText::CommandText& c : uiText::kMainMenuHelps)
        helps.push_back({false, c.command, c.text});
    for (const uiText::CommandText& c : uiText::kExercisePopupHelps)
        helps.push_back({true, c.command, c.text});
    const Help* widest = &helps[0];
    for (const Help& help : helps)
        if (textWidth(statusBar, help.text) > textWidth(statusBar, widest->text)) widest = &help;
    SendMessageA(widest->popup ? DayEditorPane : MainWindow, WM_MENUSELECT,
                 MAKEWPARAM(widest->command, MF_STRING),
                 reinterpret_cast<LPARAM>(widest->popup ? exercisePopupMenu : fileMenu));
    return widest->text;
}

int rowCount(HWND list) { return lvCount(list); }

bool rowSelected(HWND list, int row) {
    return (SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

bool rowFocused(HWND list, int row) {
    return (SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
}

void appendExerciseRows(const std::vector<ExerciseRow>& rows) {
    for (const ExerciseRow& row : rows) {
        int at = rowCount(exerciseList);
        for (int column = 0; column < 7; ++column)
            setExerciseCell(exerciseList, at, column, row[column].c_str());
    }
}

ExerciseRow exerciseRow(int row) {
    ExerciseRow texts;
    for (int column = 0; column < 7; ++column) texts[column] = cell(exerciseList, row, column);
    return texts;
}

std::vector<ExerciseRow> exerciseRows() {
    std::vector<ExerciseRow> rows;
    int count = rowCount(exerciseList);
    for (int row = 0; row < count; ++row) rows.push_back(exerciseRow(row));
    return rows;
}

void selectExerciseRows(std::initializer_list<int> rows) {
    lvSetState(exerciseList, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row : rows) lvSetState(exerciseList, row, LVIS_SELECTED, LVIS_SELECTED);
}

}  // namespace harness
