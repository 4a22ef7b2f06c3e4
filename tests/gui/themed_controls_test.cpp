// The program runs on version 6 of the common controls (its manifest asks for them) and the
// controls it relies on still show what they must with them: the toolbar's images and
// tooltips and the grid lines of both lists. The tests run under the same manifest: it is
// linked into the test executable with the program's other resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app.h"
#include "expected_texts.h"
#include "harness.h"

using namespace harness;

namespace {

std::string manifestText() {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (!found) return "";
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return std::string(bytes, SizeofResource(module, found));
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The pixels of a toolbar image that cover what lies under them, as 0x00RRGGBB values, and
// -1 where the image lets the background show (also where it only blends with it).
std::vector<long long> opaqueImage(HIMAGELIST images, int index, int* width, int* height) {
    ImageList_GetIconSize(images, width, height);
    auto drawOn = [&](COLORREF background) {
        return renderPixels(*width, *height, [&](HDC dc) {
            RECT all = {0, 0, *width, *height};
            HBRUSH brush = CreateSolidBrush(background);
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            ImageList_Draw(images, index, dc, 0, 0, ILD_TRANSPARENT);
        });
    };
    Pixels onBlack = drawOn(RGB(0, 0, 0));
    Pixels onWhite = drawOn(RGB(255, 255, 255));
    std::vector<long long> image(onBlack.values.size(), -1);
    for (size_t i = 0; i < image.size(); ++i)
        if (onBlack.values[i] == onWhite.values[i]) image[i] = onBlack.values[i];
    return image;
}

// True when the image appears somewhere in the pixels, every opaque pixel in place.
bool showsImage(const Pixels& shown, const std::vector<long long>& image, int width, int height) {
    int opaque = static_cast<int>(std::count_if(image.begin(), image.end(),
                                                [](long long v) { return v >= 0; }));
    if (opaque < 24) return false;  // an almost blank image proves nothing
    for (int top = 0; top + height <= shown.height; ++top) {
        for (int left = 0; left + width <= shown.width; ++left) {
            bool all = true;
            for (int y = 0; y < height && all; ++y)
                for (int x = 0; x < width && all; ++x) {
                    long long want = image[static_cast<size_t>(y) * width + x];
                    all = want < 0 || shown.at(left + x, top + y) == static_cast<uint32_t>(want);
                }
            if (all) return true;
        }
    }
    return false;
}

RECT rowBounds(HWND list, int row) {
    RECT rect = {};
    rect.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The colour of a line of pixels when it is all one colour, otherwise -1.
long long uniform(const Pixels& pixels) {
    for (uint32_t value : pixels.values)
        if (value != pixels.values.front()) return -1;
    return pixels.values.empty() ? -1 : pixels.values.front();
}

// The colour of a grid line at one of the two pixels next to an edge, a line of one colour
// that is not the cell's: a vertical one over the inside of the row at x = edge - 1 or edge, a
// horizontal one along the row at y = edge - 1 or edge. -1 when there is none.
long long gridLine(HWND list, int row, int edge, bool vertical, uint32_t cell) {
    RECT bounds = rowBounds(list, row);
    RECT client;
    GetClientRect(list, &client);
    for (int at : {edge - 1, edge}) {
        RECT line = vertical ? RECT{at, bounds.top + 1, at + 1, bounds.bottom - 2}
                             : RECT{bounds.left + 1, at, std::min(bounds.right, client.right) - 1, at + 1};
        long long colour = uniform(grabClient(list, line));
        if (colour >= 0 && colour != cell) return colour;
    }
    return -1;
}

// Every column edge of the row and its lower edge show the same grid colour.
void expectGridAroundRow(HWND list, int row, int columns) {
    SCOPED_TRACE("row " + std::to_string(row));
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    pump();
    RECT bounds = rowBounds(list, row);
    RECT client;
    GetClientRect(list, &client);
    // The inner lower corner of the first cell, in the cell's padding.
    int first = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
    uint32_t cell =
        grabClient(list, RECT{first - 3, bounds.bottom - 3, first - 2, bounds.bottom - 2}).values[0];
    long long below = gridLine(list, row, bounds.bottom, false, cell);
    ASSERT_GE(below, 0) << "no line under the row";
    int edge = 0;
    for (int column = 0; column < columns; ++column) {
        edge += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
        if (edge >= client.right) break;
        EXPECT_EQ(gridLine(list, row, edge, true, cell), below) << "column " << column;
    }
}

}  // namespace

TEST(ThemedControls, TheProgramAsksForVersion6OfTheCommonControlsAndRunsOnThem) {
    std::string manifest = manifestText();
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
    EXPECT_NE(manifest.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
    // Windows 10 and 11 share this compatibility id.
    EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
    // The program lays itself out for each screen's DPI: per-monitor awareness of version 2,
    // else of version 1, and the system's DPI where neither exists.
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                            "WindowsSettings\">true/pm</dpiAware>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">"),
              std::string::npos);

    ASSERT_TRUE(startProgram());
    ACTCTX_SECTION_KEYED_DATA redirection = {};
    redirection.cbSize = sizeof(redirection);
    EXPECT_TRUE(FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                         "comctl32.dll", &redirection));
    char path[MAX_PATH] = "";
    GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, sizeof(path));
    std::string loaded = lowerCase(path);
    EXPECT_NE(loaded.find("microsoft.windows.common-controls_"), std::string::npos) << path;
    EXPECT_NE(loaded.find("_6.0."), std::string::npos) << path;
}

TEST(ThemedControls, ToolbarButtonsShowTheirStandardImagesAndTheirTooltipsOnHover) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    moveMouse(dayList, 20, 60);  // away from the toolbar: no button is drawn hot
    struct Button {
        int index;
        int image;
        unsigned command;
        const char* tip() const { return uiText::textOf(uiText::kToolbarTips, command); }
    } buttons[] = {
        {0, STD_FILENEW, CMD_NEW},    {1, STD_FILEOPEN, CMD_OPEN},
        {2, STD_FILESAVE, CMD_SAVE},  {4, STD_DELETE, CMD_DELETE_ALL_EXERCISES},
        {6, STD_COPY, CMD_COPY},      {7, STD_CUT, CMD_CUT},
        {8, STD_PASTE, CMD_PASTE},    {10, STD_UNDO, CMD_UNDO},
        {11, STD_REDOW, CMD_REDO},
    };
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
    ASSERT_NE(images, nullptr);
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.tip());
        TBBUTTON info = {};
        SendMessageA(toolbar, TB_GETBUTTON, button.index, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.iBitmap, button.image);
        RECT rect;
        SendMessageA(toolbar, TB_GETITEMRECT, button.index, reinterpret_cast<LPARAM>(&rect));
        int width = 0;
        int height = 0;
        std::vector<long long> image = opaqueImage(images, button.image, &width, &height);
        EXPECT_TRUE(showsImage(grabClient(toolbar, rect), image, width, height));
    }

    HWND tips = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tips, nullptr);
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.tip());
        RECT rect;
        SendMessageA(toolbar, TB_GETITEMRECT, button.index, reinterpret_cast<LPARAM>(&rect));
        moveMouse(toolbar, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(tips) && text(tips) == button.tip(); }))
            << "shows '" << text(tips) << "'";
    }
}

TEST(ThemedControls, BothListsDrawGridLinesAroundTheirCells) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    appendExerciseRows({{"1", "ベンチプレス", "胸筋郡", "60", "10", "3", ""},
                        {"2", "スクワット", "大腿四頭筋", "80", "8", "4", ""},
                        {"3", "デッドリフト", "背筋郡", "100", "5", "3", ""}});
    // Rows that are not selected: the selection's colours would cover the lines.
    int current = monthProject.currentDay;
    for (int row : {current == 1 ? 3 : 1, current == 2 ? 4 : 2})
        expectGridAroundRow(dayList, row, 4);
    for (int row : {0, 1}) expectGridAroundRow(exerciseList, row, 7);
}
