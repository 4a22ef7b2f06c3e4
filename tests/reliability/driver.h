// Driving the program as a user does, for the reliability tests: mouse clicks that wait until
// the pointer stays where it was sent, a keystroke marker that shows when all earlier input has
// been handled, popup menus chosen from inside their own loop, file dialogs answered with a
// path, and a probe of the process's GDI objects, windows and memory.
#ifndef STHENOLOG_RELIABILITY_DRIVER_H
#define STHENOLOG_RELIABILITY_DRIVER_H

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app.h"
#include "harness.h"
#include "list_view.h"

namespace driver {

// The dialogs that opened although no answer was queued for them.
inline std::string unexpectedDialogs() {
    std::string list;
    for (const harness::Dialog& dialog : harness::dialogsSeen())
        if (!dialog.expected) list += "[" + dialog.caption + "|" + dialog.text + "]";
    return list;
}

// A button event that carries its own absolute position, so that it lands on the point even if
// the pointer was moved after it was placed.
inline void sendMouseButton(bool right, bool down, POINT screen) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    // The middle of the pixel in the 0..65535 range, so either rounding maps back to it.
    input.mi.dx = static_cast<LONG>((2LL * screen.x + 1) * 32768 / width);
    input.mi.dy = static_cast<LONG>((2LL * screen.y + 1) * 32768 / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE |
                       (right ? (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                              : (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP));
    SendInput(1, &input, sizeof(INPUT));
}

inline void sendKey(WORD key, bool down) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(INPUT));
}

// Puts the pointer on a screen point once it stays there: the desktop process may still hold
// pointer events from before (windows that appeared under the pointer) that would move it
// back, and a message to the desktop window lets it handle them first.
inline bool placePointer(POINT screen) {
    bool moved = false;
    return harness::waitUntil([&] {
        POINT now;
        GetCursorPos(&now);
        if (moved && now.x == screen.x && now.y == screen.y) return true;
        SetCursorPos(screen.x, screen.y);
        DWORD_PTR answer;
        SendMessageTimeoutA(GetDesktopWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer);
        moved = true;
        return false;
    }, 3000);
}

// A click with the real mouse at a point of a window's client area, optionally with a key
// (Ctrl or Shift) held down around it.
inline bool clickAt(HWND window, POINT point, bool right = false, WORD heldKey = 0) {
    ClientToScreen(window, &point);
    // A second click near the last one within the double-click time would be a double-click;
    // a user who means two clicks leaves the pause between them.
    static POINT lastPoint = {-100, -100};
    static DWORD lastTime;
    if (std::abs(point.x - lastPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
        std::abs(point.y - lastPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK)) {
        DWORD pause = GetDoubleClickTime() + 50;
        harness::waitUntil([&] { return GetTickCount() - lastTime > pause; }, static_cast<int>(pause) + 1000);
    }
    if (!placePointer(point)) return false;
    if (heldKey) sendKey(heldKey, true);
    sendMouseButton(right, true, point);
    sendMouseButton(right, false, point);
    if (heldKey) sendKey(heldKey, false);
    lastPoint = point;
    lastTime = GetTickCount();
    return true;
}

inline POINT centreOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

inline bool clickControl(HWND control, bool right = false) {
    RECT rect;
    GetClientRect(control, &rect);
    return clickAt(control, centreOf(rect), right);
}

// Waits until the input sent so far has been handled, pumping as the program's loop does
// (harness::inputHandled). When it times out, what has come in by then is still handled, as
// the callers note the failure and go on.
inline bool syncInput(int timeoutMs = 5000) {
    bool handled = harness::inputHandled(nullptr, timeoutMs);
    if (!handled) harness::pump();
    return handled;
}

// Clicks a row of a list view (scrolled into view first) in the middle of one of its cells.
inline bool clickListRow(HWND list, int row, int column, bool right = false, WORD heldKey = 0) {
    SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    RECT rect = {};
    rect.top = column;
    rect.left = LVIR_LABEL;
    if (!SendMessageA(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&rect))) return false;
    return clickAt(list, centreOf(rect), right, heldKey);
}

// ---- popup menus ----

struct PopupSeen {
    bool shown = false;
    bool chosen = false;                 // the item was enabled and clicked
    std::map<UINT, bool> enabled;        // state of every command item when the menu showed
    std::vector<int> selectedRows;       // exercise list selection when the menu showed
    int focusedSelectedRow = -1;
};

namespace detail {
struct PopupProbe {
    HMENU menu = nullptr;
    UINT command = 0;
    PopupSeen* seen = nullptr;
    std::function<void(const PopupSeen&)> beforeChoosing;
    UINT_PTR timer = 0;
};
inline PopupProbe& probe() {
    static PopupProbe instance;
    return instance;
}

inline BOOL CALLBACK findVisibleMenu(HWND window, LPARAM lParam) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof(name));
    if (std::strcmp(name, "#32768") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(lParam) = window;
    return FALSE;
}

inline HWND visibleMenuWindow() {
    HWND menu = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findVisibleMenu, reinterpret_cast<LPARAM>(&menu));
    return menu;
}

inline std::vector<int> selectedRowsOf(HWND list) {
    std::vector<int> rows;
    for (int row = lvTopSelected(list); row != -1; row = lvNextItem(list, row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

// Runs inside the menu's own loop: records the menu once it is up, then clicks the item or
// closes the menu when the item is grayed.
inline void CALLBACK pollPopup(HWND, UINT, UINT_PTR timer, DWORD) {
    PopupProbe& p = probe();
    HWND window = visibleMenuWindow();
    if (!p.seen || !window) return;
    KillTimer(nullptr, timer);
    p.timer = 0;
    PopupSeen& seen = *p.seen;
    seen.shown = true;
    for (int position = 0; position < GetMenuItemCount(p.menu); ++position) {
        UINT id = GetMenuItemID(p.menu, position);
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        seen.enabled[id] =
            (GetMenuState(p.menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    seen.selectedRows = selectedRowsOf(exerciseList);
    seen.focusedSelectedRow = lvFocusedSelected(exerciseList);
    bool choose = p.command != 0 && seen.enabled[p.command];
    if (choose && p.beforeChoosing) p.beforeChoosing(seen);
    if (!choose) {
        EndMenu();
        return;
    }
    for (int position = 0; position < GetMenuItemCount(p.menu); ++position) {
        if (GetMenuItemID(p.menu, position) != p.command) continue;
        RECT item;
        if (!GetMenuItemRect(nullptr, p.menu, position, &item))
            GetMenuItemRect(window, p.menu, position, &item);
        POINT point = centreOf(item);
        SetCursorPos(point.x, point.y);
        sendMouseButton(false, true, point);
        sendMouseButton(false, false, point);
        seen.chosen = true;
        return;
    }
    EndMenu();
}
}  // namespace detail

// Does what opens the popup menu, then chooses the command's item (0: closes the menu without
// a choice). `beforeChoosing` runs inside the menu loop once the menu is up and the item found
// enabled, so that answers for a dialog the item opens can be queued on what the menu showed.
inline bool choosePopup(HMENU menu, const std::function<void()>& open, UINT command,
                        PopupSeen& seen,
                        std::function<void(const PopupSeen&)> beforeChoosing = nullptr) {
    detail::PopupProbe& p = detail::probe();
    seen = PopupSeen();
    p.menu = menu;
    p.command = command;
    p.seen = &seen;
    p.beforeChoosing = std::move(beforeChoosing);
    p.timer = SetTimer(nullptr, 0, 15, detail::pollPopup);
    open();
    bool closed = harness::waitUntil(
        [&] { return seen.shown && !detail::visibleMenuWindow() && harness::dialogsDone(); }, 8000);
    if (p.timer) KillTimer(nullptr, p.timer);
    p.timer = 0;
    p.seen = nullptr;
    p.beforeChoosing = nullptr;
    return closed;
}

// ---- file dialogs ----

struct FileDialogSeen {
    std::string caption;
    std::string proposedName;
    std::string folder;
};

// Answers the next file dialog with a full path, or cancels it when the path is empty, and
// keeps what the dialog showed.
inline void answerFileDialogOrCancel(const std::string& path, FileDialogSeen* seen = nullptr) {
    harness::onNextDialog([path, seen](HWND dialog) {
        if (seen) {
            seen->caption = harness::text(dialog);
            seen->proposedName = harness::text(harness::fileNameEdit(dialog));
            char folder[MAX_PATH] = "";
            SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder,
                         reinterpret_cast<LPARAM>(folder));
            seen->folder = folder;
        }
        if (path.empty()) {
            harness::pressButton(dialog, IDCANCEL);
            return;
        }
        SendMessageA(harness::fileNameEdit(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        harness::pressButton(dialog, IDOK);
    });
}

// Answers the next message box with the button and keeps its text and caption.
inline void answerMessageBox(int button, std::string* text = nullptr,
                             std::string* caption = nullptr) {
    harness::onNextDialog([button, text, caption](HWND box) {
        if (text) *text = harness::itemText(box, 0xFFFF);
        if (caption) *caption = harness::text(box);
        harness::pressButton(box, button);
    });
}

// ---- resources of the process ----

struct Resources {
    int gdiObjects = -1;    // used entries of the process's GDI handle table
    int windows = 0;        // windows of this thread, children included
    size_t heapBytes = 0;   // busy blocks of every heap of the process
    size_t privateBytes = 0;  // committed private memory
    size_t staticControls = 0;  // static controls created so far (harness::staticControlsCreated)
};

namespace detail {
// An entry of the GDI handle table that the process environment block points at; the layout
// is shared by the platform and Wine (24 bytes, the object type at offset 14).
struct GdiHandleEntry {
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t user;
};
static_assert(sizeof(GdiHandleEntry) == 24, "GDI handle table entry");
constexpr int kGdiHandleCount = 0x10000;
constexpr size_t kPebGdiTableOffset = 0xF8;  // GdiSharedHandleTable in the 64-bit PEB

inline BOOL CALLBACK countChildWindow(HWND window, LPARAM lParam) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    ++(*reinterpret_cast<std::map<std::string, int>*>(lParam))[name];
    return TRUE;
}

inline BOOL CALLBACK countChildOnly(HWND, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

inline BOOL CALLBACK countWindowOnly(HWND window, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    EnumChildWindows(window, countChildOnly, lParam);
    return TRUE;
}

inline BOOL CALLBACK countWindow(HWND window, LPARAM lParam) {
    countChildWindow(window, lParam);
    EnumChildWindows(window, countChildWindow, lParam);
    return TRUE;
}
}  // namespace detail

inline int countGdiObjects() {
    using GetPeb = void* (WINAPI*)();
    static auto getPeb = reinterpret_cast<GetPeb>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetCurrentPeb")));
    if (!getPeb) return -1;
    auto* peb = static_cast<char*>(getPeb());
    auto* table = *reinterpret_cast<detail::GdiHandleEntry**>(peb + detail::kPebGdiTableOffset);
    if (!table) return -1;
    int count = 0;
    for (int i = 0; i < detail::kGdiHandleCount; ++i)
        if (table[i].type != 0) ++count;
    return count;
}

// Bytes in busy blocks of every heap of the process.
inline size_t heapBytesInUse() {
    size_t bytes = 0;
    HANDLE heaps[256];
    DWORD heapCount = GetProcessHeaps(256, heaps);
    for (DWORD i = 0; i < heapCount && i < 256; ++i) {
        PROCESS_HEAP_ENTRY entry = {};
        if (!HeapLock(heaps[i])) continue;
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

// The windows of this thread by class name, children included.
inline std::map<std::string, int> windowClasses() {
    std::map<std::string, int> classes;
    EnumThreadWindows(GetCurrentThreadId(), detail::countWindow, reinterpret_cast<LPARAM>(&classes));
    return classes;
}

// Allocates nothing on the heap itself, so that two measurements can be compared.
inline Resources measureResources() {
    Resources r;
    r.heapBytes = heapBytesInUse();
    r.gdiObjects = countGdiObjects();
    EnumThreadWindows(GetCurrentThreadId(), detail::countWindowOnly, reinterpret_cast<LPARAM>(&r.windows));
    r.staticControls = harness::staticControlsCreated();
    uintptr_t address = 0x10000;
    MEMORY_BASIC_INFORMATION info;
    while (VirtualQuery(reinterpret_cast<void*>(address), &info, sizeof info) == sizeof info) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) r.privateBytes += info.RegionSize;
        uintptr_t next = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
        if (next <= address) break;
        address = next;
    }
    return r;
}

// Heap bytes the platform itself keeps for every static control that was given a font, after
// the control is gone: Wine's version 6 static control never frees a 24-byte block of its own
// (every dialog and message box has such statics). Measured once; 0 where nothing is kept.
inline long long platformBytesPerStatic() {
    static long long bytes = -1;
    if (bytes >= 0) return bytes;
    constexpr int kProbes = 64;
    HWND probes[kProbes];
    size_t before = heapBytesInUse();
    for (HWND& probe : probes) {
        probe = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, MainWindow, nullptr,
                                appInstance, nullptr);
        SendMessageA(probe, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    }
    for (HWND probe : probes) DestroyWindow(probe);
    long long kept = static_cast<long long>(heapBytesInUse()) - static_cast<long long>(before);
    bytes = kept > 0 ? kept / kProbes : 0;
    return bytes;
}

// What the platform keeps on the heap between two measurements without any fault of the
// program: the blocks of the static controls made in between.
inline long long platformKeptBytes(const Resources& from, const Resources& to) {
    return static_cast<long long>(to.staticControls - from.staticControls) * platformBytesPerStatic();
}

}  // namespace driver

#endif
