// The two panes between toolbar and status bar, the divider dragged with the mouse, and the
// window size presets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app.h"
#include "harness.h"

using namespace harness;

namespace {

constexpr int kGap = 5;

RECT inMainClient(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, MainWindow, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int mainClientWidth() {
    RECT rect;
    GetClientRect(MainWindow, &rect);
    return rect.right;
}

int leftPaneWidth() {
    RECT rect = inMainClient(DayListPane);
    return rect.right - rect.left;
}

// True when the desktop is not update-locked: another lock can then be taken.
bool updatesUnlocked() {
    if (!LockWindowUpdate(MainWindow)) return false;
    LockWindowUpdate(nullptr);
    return true;
}

// A point of the divider's gap, halfway down the panes.
POINT gapPoint() {
    RECT pane = inMainClient(DayListPane);
    return POINT{pane.right + 2, (pane.top + pane.bottom) / 2};
}

// The screen rectangle the drag bar covers at a (limited) divider position, widened by one
// pixel on each side so that its edges show too.
RECT barSurroundings(int position) {
    RECT pane;
    GetWindowRect(DayListPane, &pane);
    return RECT{pane.left + position - 1, pane.top - 1, pane.left + position + kGap + 1,
                pane.bottom + 1};
}

// True when `now` shows `before` with exactly the 5-pixel-wide bar inverted, from the top to
// the bottom of the panes, and nothing else changed.
bool showsBarOver(const Pixels& before, const Pixels& now) {
    if (before.width != now.width || before.height != now.height) return false;
    for (int y = 0; y < now.height; ++y) {
        for (int x = 0; x < now.width; ++x) {
            bool inBar = x >= 1 && x <= kGap && y >= 1 && y < now.height - 1;
            uint32_t expected = inBar ? before.at(x, y) ^ 0xFFFFFF : before.at(x, y);
            if (now.at(x, y) != expected) return false;
        }
    }
    return true;
}

// Waits until the screen shows the bar at a (limited) divider position over what `before`
// showed there.
bool barAppearsOver(const Pixels& before, int position) {
    return waitUntil(
        [&] { return showsBarOver(before, grabScreen(barSurroundings(position))); }, 2000);
}

// Waits until the screen around a divider position shows `expected` again.
bool screenRestores(const Pixels& expected, int position) {
    return waitUntil([&] { return grabScreen(barSurroundings(position)) == expected; }, 2000);
}

// Waits until the mouse input sent so far has been handled, so that a check of "nothing
// happened" comes after the program had its chance to react.
void drainInput() { ASSERT_TRUE(inputHandled()) << "the input was not handled"; }

// Brings the main window to the front with everything painted and the mouse resting in the
// gap (a control that the mouse leaves repaints itself), so that what the screen shows
// changes only through the drag.
void startInFront() {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    POINT gap = gapPoint();
    moveMouse(MainWindow, gap.x, gap.y);
    RedrawWindow(MainWindow, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ASSERT_NO_FATAL_FAILURE(drainInput());
}

void pressAt(POINT point) {
    moveMouse(MainWindow, point.x, point.y);
    mouseButton(false, true);
    ASSERT_TRUE(waitUntil([] { return GetCapture() == MainWindow; }));
}

// Moves the held mouse; a point off the screen is taken to the screen's edge.
void dragTo(POINT point) {
    POINT screen = point;
    ClientToScreen(MainWindow, &screen);
    int right = GetSystemMetrics(SM_CXSCREEN) - 1;
    screen.x = screen.x < 0 ? 0 : screen.x > right ? right : screen.x;
    ScreenToClient(MainWindow, &screen);
    moveMouse(MainWindow, screen.x, screen.y);
    drainInput();
}

// Releases the button where the mouse is.
void release() {
    mouseButton(false, false);
    ASSERT_TRUE(waitUntil([] { return GetCapture() != MainWindow; }));
    drainInput();
}

// A drag with the real mouse from the gap by `distance` pixels.
void dragDivider(int distance) {
    POINT start = gapPoint();
    ASSERT_NO_FATAL_FAILURE(pressAt(start));
    POINT end = {start.x + distance, start.y};
    dragTo(POINT{start.x + distance / 2, start.y});
    dragTo(end);
    ASSERT_NO_FATAL_FAILURE(release());
}

// The screen around the main window shows no leftover of a bar: repainting everything does
// not change a pixel.
bool screenSettled() {
    RECT window;
    GetWindowRect(MainWindow, &window);
    if (!inputHandled()) return false;
    Pixels shown = grabScreen(window);
    RedrawWindow(GetDesktopWindow(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    if (!inputHandled()) return false;
    return grabScreen(window) == shown;
}

void expectPanesAt(int position) {
    RECT left = inMainClient(DayListPane);
    RECT right = inMainClient(DayEditorPane);
    RECT tools, status, main;
    GetClientRect(toolbar, &tools);
    GetClientRect(statusBar, &status);
    GetClientRect(MainWindow, &main);
    int height = main.bottom - status.bottom - tools.bottom;
    EXPECT_EQ(splitterPos, position);
    EXPECT_EQ(left.left, 0);
    EXPECT_EQ(left.top, tools.bottom);
    EXPECT_EQ(left.right - left.left, position);
    EXPECT_EQ(left.bottom - left.top, height);
    EXPECT_EQ(right.left, position + kGap);
    EXPECT_EQ(right.top, tools.bottom);
    EXPECT_EQ(right.right, main.right);
    EXPECT_EQ(right.bottom - right.top, height);
}

}  // namespace

TEST(Layout, PanesSitBetweenToolbarAndStatusBarWithTheLeftOne210Wide) {
    ASSERT_TRUE(startProgram());
    expectPanesAt(210);
    RECT status = inMainClient(statusBar);
    RECT left = inMainClient(DayListPane);
    EXPECT_EQ(left.bottom, status.top);
}

TEST(Layout, EveryStartBeginsAt210WhereverTheDividerWasLeft) {
    ASSERT_NO_FATAL_FAILURE(startInFront());
    ASSERT_NO_FATAL_FAILURE(dragDivider(90));
    ASSERT_EQ(splitterPos, 300);
    settings.shutDownConfirmation = true;
    PostMessageA(MainWindow, WM_CLOSE, 0, 0);
    ASSERT_EQ(runLoopUntilQuit(3000), 0);
    tearDownSthenolog();

    ASSERT_TRUE(startProgram(programFolder()));
    expectPanesAt(210);
}

TEST(Layout, DraggingTheDividerMovesThePanesOnceAtTheRelease) {
    ASSERT_NO_FATAL_FAILURE(startInFront());
    POINT start = gapPoint();
    Pixels gapBefore = grabScreen(barSurroundings(210));
    Pixels targetBefore = grabScreen(barSurroundings(140));

    ASSERT_NO_FATAL_FAILURE(pressAt(start));
    EXPECT_TRUE(barAppearsOver(gapBefore, 210));
    EXPECT_FALSE(updatesUnlocked());

    dragTo(POINT{start.x - 70, start.y});
    // The bar follows the mouse; the panes stay where they were.
    EXPECT_TRUE(barAppearsOver(targetBefore, 140));
    EXPECT_TRUE(screenRestores(gapBefore, 210));
    EXPECT_EQ(leftPaneWidth(), 210);
    EXPECT_EQ(splitterPos, 210);

    ASSERT_NO_FATAL_FAILURE(release());
    expectPanesAt(140);
    EXPECT_TRUE(updatesUnlocked());
    EXPECT_TRUE(screenSettled());
}

TEST(Layout, DividerStopsOnePixelFromEitherEdge) {
    ASSERT_NO_FATAL_FAILURE(startInFront());
    int width = mainClientWidth();
    struct Case {
        const char* name;
        int distance;
        int position;
    } cases[] = {
        {"far left", -2000, 1},
        {"far right", 2000, width - 6},
        {"back", -400, width - 6 - 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(dragDivider(c.distance));
        expectPanesAt(c.position);
        EXPECT_TRUE(updatesUnlocked());
    }
}

TEST(Layout, BarStopsAtTheRightLimitAndTheRightPaneKeepsOnePixelAtTheEdge) {
    ASSERT_NO_FATAL_FAILURE(startInFront());
    int width = mainClientWidth();
    POINT start = gapPoint();
    Pixels edge = grabScreen(barSurroundings(width - 6));
    ASSERT_NO_FATAL_FAILURE(pressAt(start));
    dragTo(POINT{start.x + 2000, start.y});
    // The bar stops at the limit while the mouse goes on.
    EXPECT_TRUE(barAppearsOver(edge, width - 6));
    RECT right = inMainClient(DayEditorPane);
    EXPECT_EQ(right.left, 215);
    ASSERT_NO_FATAL_FAILURE(release());
    right = inMainClient(DayEditorPane);
    EXPECT_EQ(right.left, width - 1);
    EXPECT_EQ(right.right - right.left, 1);
    EXPECT_TRUE(updatesUnlocked());
    EXPECT_TRUE(screenSettled());
}

TEST(Layout, PressAndReleaseWithoutMovingKeepsTheLayout) {
    ASSERT_NO_FATAL_FAILURE(startInFront());
    POINT start = {gapPoint().x - 1, gapPoint().y};
    Pixels before = grabScreen(barSurroundings(210));
    ASSERT_NO_FATAL_FAILURE(pressAt(start));
    EXPECT_TRUE(barAppearsOver(before, 210));
    ASSERT_NO_FATAL_FAILURE(release());
    expectPanesAt(210);
    EXPECT_TRUE(screenRestores(before, 210));
    EXPECT_TRUE(updatesUnlocked());
}

TEST(Layout, MouseMovesAndReleasesWithoutADragDoNothing) {
    ASSERT_TRUE(startProgram());
    Pixels gap = grabScreen(barSurroundings(210));
    Pixels elsewhere = grabScreen(barSurroundings(100));
    SendMessageA(MainWindow, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    SendMessageA(MainWindow, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    pump();
    expectPanesAt(210);
    EXPECT_TRUE(grabScreen(barSurroundings(210)) == gap);
    EXPECT_TRUE(grabScreen(barSurroundings(100)) == elsewhere);
    EXPECT_TRUE(updatesUnlocked());
}

TEST(Layout, NarrowWindowKeepsTheDividerAndHidesTheRightPaneUntilWidened) {
    ASSERT_TRUE(startProgram());
    RECT window;
    GetWindowRect(MainWindow, &window);
    MoveWindow(MainWindow, window.left, window.top, 200, 500, TRUE);
    pump();
    ASSERT_LT(mainClientWidth(), 216);
    EXPECT_EQ(splitterPos, 210);
    EXPECT_EQ(leftPaneWidth(), 210);
    RECT right = inMainClient(DayEditorPane);
    EXPECT_LE(right.right - right.left, 0);

    MoveWindow(MainWindow, window.left, window.top, 700, 500, TRUE);
    pump();
    expectPanesAt(210);
    right = inMainClient(DayEditorPane);
    EXPECT_EQ(right.right - right.left, mainClientWidth() - 215);
}

TEST(Layout, ResizeCommandsPlaceTheWindowOnTheScreenAndLayOutThePanes) {
    ASSERT_TRUE(startProgram());
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_EQ(screenWidth, 1280);
    ASSERT_EQ(screenHeight, 1024);
    struct Case {
        int command;
        int x, y, width, height;
    } cases[] = {
        {CMD_SIZE_640, 320, 272, 640, 480},
        {CMD_SIZE_800, 240, 212, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        MoveWindow(MainWindow, 3, 4, 500, 400, TRUE);
        SendMessageA(MainWindow, WM_COMMAND, c.command, 0);
        pump();
        RECT rect;
        GetWindowRect(MainWindow, &rect);
        EXPECT_EQ(rect.left, c.x);
        EXPECT_EQ(rect.top, c.y);
        EXPECT_EQ(rect.right - rect.left, c.width);
        EXPECT_EQ(rect.bottom - rect.top, c.height);
        expectPanesAt(210);
    }

    MoveWindow(MainWindow, 3, 4, 700, 300, TRUE);
    SendMessageA(MainWindow, WM_COMMAND, CMD_CENTER, 0);
    pump();
    RECT rect;
    GetWindowRect(MainWindow, &rect);
    EXPECT_EQ(rect.left, screenWidth / 2 - 350);
    EXPECT_EQ(rect.top, screenHeight / 2 - 150);
    EXPECT_EQ(rect.right - rect.left, 700);
}

// On a maximised window the presets and the centring first restore it; the window then has
// the preset's size, or its own, in the middle of the screen.
TEST(Layout, ResizeCommandsOnAMaximisedWindowRestoreItFirst) {
    ASSERT_TRUE(startProgram());
    struct Case {
        int command;
        int x, y, width, height;
    } cases[] = {
        {CMD_SIZE_640, 320, 272, 640, 480},
        {CMD_SIZE_800, 240, 212, 800, 600},
        {CMD_CENTER, 290, 362, 700, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ShowWindow(MainWindow, SW_RESTORE);
        MoveWindow(MainWindow, 3, 4, 700, 300, TRUE);
        ShowWindow(MainWindow, SW_MAXIMIZE);
        pump();
        ASSERT_TRUE(IsZoomed(MainWindow));
        SendMessageA(MainWindow, WM_COMMAND, c.command, 0);
        pump();
        EXPECT_FALSE(IsZoomed(MainWindow));
        RECT rect;
        GetWindowRect(MainWindow, &rect);
        EXPECT_EQ(rect.left, c.x);
        EXPECT_EQ(rect.top, c.y);
        EXPECT_EQ(rect.right - rect.left, c.width);
        EXPECT_EQ(rect.bottom - rect.top, c.height);
        expectPanesAt(210);
    }
}

// However the mouse capture is taken away in the middle of a drag, the bar goes, the desktop
// is unlocked and the divider stays; the later release of the button does nothing.
TEST(Layout, DragThatLosesTheCaptureLeavesNeitherBarNorLock) {
    struct Case {
        const char* name;
        std::function<void()> takeCapture;
    } cases[] = {
        {"another window captures the mouse",
         [] {
             HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                          nullptr, GetModuleHandleA(nullptr), nullptr);
             SetCapture(other);
             pump();
             ReleaseCapture();
             DestroyWindow(other);
         }},
        {"a dialog opens",
         [] {
             bool wasUnlocked = false;
             bool sawCapture = true;
             onNextDialog([&](HWND dialog) {
                 wasUnlocked = updatesUnlocked();
                 sawCapture = GetCapture() == MainWindow;
                 pressButton(dialog, IDOK);
             });
             PostMessageA(MainWindow, WM_COMMAND, CMD_ABOUT, 0);
             ASSERT_TRUE(waitUntil([] {
                 return dialogsSeen().size() == 1 && !IsWindow(dialogsSeen()[0].window);
             }));
             EXPECT_TRUE(wasUnlocked);
             EXPECT_FALSE(sawCapture);
         }},
        {"a message box opens",
         [] {
             onNextDialog([](HWND box) { pressButton(box, IDOK); });
             MessageBoxA(MainWindow, "message", "caption", MB_OK);
             // The list shows its selection differently while it has no focus.
             SetFocus(dayList);
         }},
        {"the capture is released", [] { ReleaseCapture(); }},
    };
    ASSERT_NO_FATAL_FAILURE(startInFront());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearDialogsSeen();
        POINT start = gapPoint();
        int before = splitterPos;
        Pixels gap = grabScreen(barSurroundings(before));
        Pixels target = grabScreen(barSurroundings(before - 40));
        ASSERT_NO_FATAL_FAILURE(pressAt(start));
        dragTo(POINT{start.x - 40, start.y});
        ASSERT_TRUE(barAppearsOver(target, before - 40));

        c.takeCapture();
        pump();
        EXPECT_NE(GetCapture(), MainWindow);
        EXPECT_TRUE(updatesUnlocked());
        EXPECT_TRUE(screenRestores(target, before - 40));
        EXPECT_TRUE(screenRestores(gap, before));

        // The button comes up later, away from the gap; the main window may still be told of
        // moves and a release there.
        Pixels releasePlace = grabScreen(barSurroundings(before - 60));
        mouseButton(false, false);
        SendMessageA(MainWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x - 60, start.y));
        SendMessageA(MainWindow, WM_LBUTTONUP, 0, MAKELPARAM(start.x - 60, start.y));
        drainInput();
        expectPanesAt(before);
        EXPECT_TRUE(grabScreen(barSurroundings(before - 60)) == releasePlace);
        EXPECT_TRUE(grabScreen(barSurroundings(before - 40)) == target);
        EXPECT_TRUE(updatesUnlocked());
    }
}
