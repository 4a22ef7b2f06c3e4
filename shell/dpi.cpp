// The main window's DPI and the program's pixel sizes scaled to it. The functions that tell a
// window's DPI came with later versions of Windows: they are looked up in user32 at run time,
// and where one is missing the screen's DPI, which is the only one such a system has, stands in.
#include "app.h"

int windowDpi = kBaseDpi;

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
using SetDialogDpiChangeBehaviorFunction = BOOL(WINAPI*)(HWND, int, int);
using SetDialogControlDpiChangeBehaviorFunction = BOOL(WINAPI*)(HWND, int, int);

// Values of the dialog manager's DPI-change behaviours (Windows 10, version 1703).
constexpr int kDialogDisableAll = 0x0001;
constexpr int kControlDisableFontUpdate = 0x0001;
constexpr int kControlDisableRelayout = 0x0002;

template <typename Function>
Function user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (!user32) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

int screenDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kBaseDpi;
}

}  // namespace

int dpiOfWindow(HWND window) {
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        UINT dpi = getDpiForWindow(window);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return screenDpi();
}

int scaled(int pixels) { return MulDiv(pixels, windowDpi, kBaseDpi); }

int unscaled(int pixels) { return MulDiv(pixels, kBaseDpi, windowDpi); }

int metricForDpi(int index) {
    static const auto getMetric =
        user32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (getMetric) return getMetric(index, static_cast<UINT>(windowDpi));
    return GetSystemMetrics(index);
}

void enableNonClientScaling(HWND window) {
    // Only per-monitor awareness of its first version needs this; under version 2 the caption
    // and the menu bar follow the DPI by themselves and the call does nothing.
    static const auto enable =
        user32Function<EnableNonClientDpiScalingFunction>("EnableNonClientDpiScaling");
    if (enable) enable(window);
}

void keepDialogScalingToProgram(HWND dialog) {
    static const auto dialogBehaviour =
        user32Function<SetDialogDpiChangeBehaviorFunction>("SetDialogDpiChangeBehavior");
    static const auto controlBehaviour =
        user32Function<SetDialogControlDpiChangeBehaviorFunction>(
            "SetDialogControlDpiChangeBehavior");
    if (dialogBehaviour) dialogBehaviour(dialog, kDialogDisableAll, kDialogDisableAll);
    if (!controlBehaviour) return;
    constexpr int kControlOwn = kControlDisableFontUpdate | kControlDisableRelayout;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controlBehaviour(child, kControlOwn, kControlOwn);
}

HFONT fontForDpi(HFONT font, int fromDpi, int toDpi) {
    LOGFONTA description = {};
    if (!font || !GetObjectA(font, sizeof(description), &description)) return nullptr;
    description.lfHeight = MulDiv(description.lfHeight, toDpi, fromDpi);
    description.lfWidth = MulDiv(description.lfWidth, toDpi, fromDpi);
    return CreateFontIndirectA(&description);
}
