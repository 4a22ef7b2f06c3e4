// Start-up, the exit question and the end of the run.
#include <gtest/gtest.h>

#include <string>

#include "app.h"
#include "expected_texts.h"
#include "harness.h"

using namespace harness;

namespace {

using uiText::kExitCaption;
const char* const kAskPlain = uiText::kExitQuestion;
const char* const kAskModified = uiText::kExitQuestionModified;

// Closes the window through the close box's message and answers the question.
int closeAnswering(int answer) {
    // The answer is registered before the close is posted. PostMessageA only queues the message,
    // so the question opens inside runLoopUntilQuit, and the callback has to be waiting by then to
    // press a button.
    onNextDialog([answer](HWND box) { pressButton(box, answer); });
    PostMessageA(MainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    return runLoopUntilQuit(3000);
}

}  // namespace

TEST(Startup, ShowsUntitledWindowCentredWithTheDayListFocused) {
    ASSERT_TRUE(startProgram());
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
    RECT rect;
    GetWindowRect(MainWindow, &rect);
    EXPECT_EQ(rect.right - rect.left, 800);
    EXPECT_EQ(rect.bottom - rect.top, 600);
    // Half the screen less half the window: on a 1920 by 1080 screen that is 960 - 400 = 560
    // across and 540 - 300 = 240 down.
    EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 400);
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 300);
    EXPECT_EQ(GetFocus(), dayList);
    EXPECT_FALSE(isModified);
    EXPECT_TRUE(dialogsSeen().empty());
}

TEST(Startup, NoToTheExitQuestionKeepsRunningWithTheFocusWhereItWas) {
    ASSERT_TRUE(startProgram());
    // The focus is moved off the day list, which has it after start-up, so that falling back to
    // the start-up focus would fail the last check.
    SetFocus(exerciseList);
    ASSERT_EQ(GetFocus(), exerciseList);
    onNextDialog([](HWND box) { pressButton(box, IDNO); });
    PostMessageA(MainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Waits for the box to be both recorded and destroyed, since only then has the No taken
    // effect. The size is tested first because index 0 exists only after that.
    ASSERT_TRUE(waitUntil([] {
        return dialogsSeen().size() == 1 && !IsWindow(dialogsSeen()[0].window);
    }));
    EXPECT_EQ(dialogsSeen()[0].caption, kExitCaption);
    EXPECT_EQ(dialogsSeen()[0].text, kAskPlain);
    EXPECT_TRUE(IsWindow(MainWindow));
    EXPECT_EQ(GetFocus(), exerciseList);
}

TEST(Startup, ModifiedDocumentGetsTheWarningQuestionAndYesEndsWithExitCodeZero) {
    ASSERT_TRUE(startProgram());
    // The flag is set directly instead of through an edit; the exit question is chosen by it.
    isModified = true;
    refreshTitle();
    EXPECT_EQ(closeAnswering(IDYES), 0);
    ASSERT_EQ(dialogsSeen().size(), 1u);
    EXPECT_EQ(dialogsSeen()[0].caption, kExitCaption);
    EXPECT_EQ(dialogsSeen()[0].text, kAskModified);
    EXPECT_FALSE(IsWindow(MainWindow));
    tearDownSthenolog();
}

TEST(Startup, ExitCommandAsksLikeTheCloseBox) {
    ASSERT_TRUE(startProgram());
    onNextDialog([](HWND box) { pressButton(box, IDYES); });
    PostMessageA(MainWindow, WM_COMMAND, CMD_EXIT, 0);
    EXPECT_EQ(runLoopUntilQuit(3000), 0);
    ASSERT_EQ(dialogsSeen().size(), 1u);
    EXPECT_EQ(dialogsSeen()[0].text, kAskPlain);
}

// With the exit question turned off, Alt+F4 closes a month without changes at once; a month
// with changes is still asked about, and No keeps it open.
TEST(Startup, WithoutExitConfirmationOnlyAMonthWithChangesIsAskedAbout) {
    struct Case {
        const char* name;
        bool edited;
        int answer;  // 0: no question comes
        bool closes;
    } cases[] = {
        {"no changes", false, 0, true},
        {"a change, No", true, IDNO, false},
        {"a change, Yes", true, IDYES, true},
    };
    std::string folder = makeTestFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startProgram(folder));
        clearDialogsSeen();
        // Read the value with care: true is the setting under which an unmodified month closes
        // without a question, as the first case expects.
        settings.shutDownConfirmation = true;
        // A real edit in the control has to set the modified flag by itself; the assertion after
        // it proves that before the closing is tried.
        if (c.edited) typeInto(GetDlgItem(basicInfoPanel, IDC_HEIGHT_EDIT), "171");
        ASSERT_EQ(isModified, c.edited);
        // A callback is registered only where a question is due, so none is left waiting in the
        // unmodified case.
        if (c.answer) onNextDialog([&](HWND box) { pressButton(box, c.answer); });
        ASSERT_TRUE(bringToFront());
        keys({VK_MENU, VK_F4});
        if (c.closes) {
            EXPECT_EQ(runLoopUntilQuit(3000), 0);
        } else {
            EXPECT_TRUE(waitUntil([] { return !dialogsSeen().empty() && dialogsDone(); }));
            // Handles what is still queued after the box, so that a close wrongly following the No
            // would happen before the checks.
            pump();
            EXPECT_TRUE(IsWindowVisible(MainWindow));
            EXPECT_EQ(itemText(basicInfoPanel, IDC_HEIGHT_EDIT), "171");
        }
        if (c.edited) {
            ASSERT_EQ(dialogsSeen().size(), 1u);
            EXPECT_EQ(dialogsSeen()[0].caption, kExitCaption);
            EXPECT_EQ(dialogsSeen()[0].text, kAskModified);
        } else {
            // The streamed text is evaluated only when the expectation fails, that is, when there
            // is a first dialog to read.
            EXPECT_TRUE(dialogsSeen().empty()) << dialogsSeen()[0].text;
        }
        // After a No the program still runs, so it is closed here with a Yes; the next pass starts
        // it anew.
        if (!c.closes) {
            onNextDialog([](HWND box) { pressButton(box, IDYES); });
            PostMessageA(MainWindow, WM_CLOSE, 0, 0);
            ASSERT_EQ(runLoopUntilQuit(3000), 0);
        }
        EXPECT_FALSE(IsWindow(MainWindow));
        tearDownSthenolog();
    }
}

TEST(Startup, CenterWindowNeverGivesANegativeCoordinate) {
    ASSERT_TRUE(startProgram());
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // An oversized window would get a negative position: on a screen 1920 wide, a width of 2220
    // gives 960 - 1110 = -150, and 0 is expected instead. Each axis is limited on its own, so the
    // other one stays centred.
    struct Case {
        int width, height, x, y;
    } cases[] = {
        {300, 200, screenWidth / 2 - 150, screenHeight / 2 - 100},
        {screenWidth + 300, 200, 0, screenHeight / 2 - 100},
        {300, screenHeight + 301, screenWidth / 2 - 150, 0},
        {screenWidth * 2, screenHeight * 2, 0, 0},
    };
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 5, 5, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    for (const Case& c : cases) {
        // Moving to 7,7 first keeps the position of the previous case, or a call that did nothing,
        // from passing as the expected 0.
        MoveWindow(window, 7, 7, c.width, c.height, FALSE);
        centerWindow(window);
        RECT rect;
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.left, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(rect.top, c.y) << c.width << "x" << c.height;
        // Shows that the window kept its width, so the 0 was not reached by shrinking it to fit.
        EXPECT_EQ(rect.right - rect.left, c.width);
    }
    DestroyWindow(window);
}
