// Start-up, the exit question and the end of the run.
#include <gtest/gtest.h>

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
    EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 400);
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 300);
    EXPECT_EQ(GetFocus(), dayList);
    EXPECT_FALSE(isModified);
    EXPECT_TRUE(dialogsSeen().empty());
}

TEST(Startup, NoToTheExitQuestionKeepsRunningWithTheFocusWhereItWas) {
    ASSERT_TRUE(startProgram());
    SetFocus(exerciseList);
    ASSERT_EQ(GetFocus(), exerciseList);
    onNextDialog([](HWND box) { pressButton(box, IDNO); });
    PostMessageA(MainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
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

TEST(Startup, WithoutExitConfirmationNothingIsAsked) {
    ASSERT_TRUE(startProgram());
    settings.shutDownConfirmation = true;
    isModified = true;
    PostMessageA(MainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(runLoopUntilQuit(3000), 0);
    EXPECT_TRUE(dialogsSeen().empty());
    EXPECT_FALSE(IsWindow(MainWindow));
}

TEST(Startup, CenterWindowNeverGivesANegativeCoordinate) {
    ASSERT_TRUE(startProgram());
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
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
