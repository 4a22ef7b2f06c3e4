// Start-up, the exit question and the end of the run.
#include <gtest/gtest.h>

#include <string>

#include "app.h"
#include "expected_texts.h"
#include "harness.h"

using namespace harness;

namespace {

using uiText::kExitCaption;
// The exit question for a month without changes; the tests compare it with the whole text of the
// box.
const char* const kAskPlain = uiText::kExitQuestion;

}  // namespace

TEST(Startup, ShowsUntitledWindowCentredWithTheDayListFocused) {
    ASSERT_TRUE(startProgram());
    EXPECT_EQ(text(MainWindow), "Sthenolog [無題]");
    RECT rect;
    GetWindowRect(MainWindow, &rect);
    EXPECT_EQ(rect.right - rect.left, uiText::kDefaultWindowWidth);
    EXPECT_EQ(rect.bottom - rect.top, uiText::kDefaultWindowHeight);
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - uiText::kDefaultWindowWidth) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - uiText::kDefaultWindowHeight) / 2);
    EXPECT_EQ(GetFocus(), dayList);
    EXPECT_FALSE(isModified);
    EXPECT_TRUE(dialogsSeen().empty());
}

TEST(Startup, NoToTheExitQuestionKeepsRunningWithTheFocusWhereItWas) {
    ASSERT_TRUE(startProgram());
    // Moved away from the day list, which has the focus after a start, so that falling back to the
    // start focus is not mistaken for restoring it.
    SetFocus(exerciseList);
    ASSERT_EQ(GetFocus(), exerciseList);
    onNextDialog([](HWND box) { pressButton(box, IDNO); });
    PostMessageA(MainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Waits until the box has been seen and its window is gone. Checked earlier, the focus could
    // still belong to the box.
    ASSERT_TRUE(waitUntil([] {
        return dialogsSeen().size() == 1 && !IsWindow(dialogsSeen()[0].window);
    }));
    EXPECT_EQ(dialogsSeen()[0].caption, kExitCaption);
    EXPECT_EQ(dialogsSeen()[0].text, kAskPlain);
    EXPECT_TRUE(IsWindow(MainWindow));
    EXPECT_EQ(GetFocus(), exerciseList);
}

TEST(Startup, ExitCommandAsksLikeTheCloseBox) {
    ASSERT_TRUE(startProgram());
    onNextDialog([](HWND box) { pressButton(box, IDYES); });
    // Takes the menu's route instead of the close box and must reach the same question and the
    // same exit code.
    PostMessageA(MainWindow, WM_COMMAND, CMD_EXIT, 0);
    EXPECT_EQ(runLoopUntilQuit(3000), 0);
    ASSERT_EQ(dialogsSeen().size(), 1u);
    EXPECT_EQ(dialogsSeen()[0].text, kAskPlain);
}

// With the exit question turned off, Alt+F4 closes a month without changes at once (one with
// changes is still asked, see the unsaved-changes tests).
TEST(Startup, WithoutExitConfirmationAMonthWithoutChangesClosesAtOnce) {
    ASSERT_TRUE(startProgram());
    // True means that the question is skipped, despite the name.
    settings.shutDownConfirmation = true;
    ASSERT_FALSE(isModified);
    // The keys go to whatever window is in front, so the program has to be there before Alt+F4 is
    // typed.
    ASSERT_TRUE(bringToFront());
    keys({VK_MENU, VK_F4});
    EXPECT_EQ(runLoopUntilQuit(3000), 0);
    // The message is built only when the check fails, so the first entry is not read from an empty
    // list.
    EXPECT_TRUE(dialogsSeen().empty()) << dialogsSeen()[0].text;
    EXPECT_FALSE(IsWindow(MainWindow));
    tearDownSthenolog();
}

TEST(Startup, CenterWindowNeverGivesANegativeCoordinate) {
    ASSERT_TRUE(startProgram());
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Oversized windows would centre at a negative place: a width of screenWidth + 300 gives -150,
    // which has to become 0. The axes are limited separately, so the other coordinate stays
    // centred.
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
        // Starts from 7, 7, which none of the cases expects, so a centerWindow that does nothing
        // fails.
        MoveWindow(window, 7, 7, c.width, c.height, FALSE);
        centerWindow(window);
        RECT rect;
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.left, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(rect.top, c.y) << c.width << "x" << c.height;
        EXPECT_EQ(rect.right - rect.left, c.width);
    }
    DestroyWindow(window);
}
