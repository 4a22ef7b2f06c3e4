// The day panels fitted to the width of the pane. At their template's width every control is
// where the template puts it. Narrower, the memo and the supplements' group shrink first, down
// to what their texts need; narrower still, they move below the other groups onto a second
// row as wide as the panel, and the target list shrinks; the panels then grow taller.
#include <algorithm>
#include <initializer_list>

#include "app.h"
#include "catalog.h"

namespace {

struct Placed {
    HWND window = nullptr;
    RECT base = {};  // where the template puts it, in the panel's client coordinates
};

struct PanelBase {
    HWND panel = nullptr;
    int clientHeight = 0;  // the template's height
    int margin = 0;        // the template's margin left of its first group
    int gap = 0;           // the template's space between two groups
};

PanelBase basic;
Placed targetLabel, targetList, memoLabel, memo;
PanelBase health;
Placed supplementGroup, supplements[4];

int width(const RECT& rect) { return rect.right - rect.left; }
int height(const RECT& rect) { return rect.bottom - rect.top; }

RECT rectInPanel(HWND panel, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

Placed placed(HWND panel, int id) {
    Placed item;
    item.window = GetDlgItem(panel, id);
    if (item.window) item.base = rectInPanel(panel, item.window);
    return item;
}

void place(const Placed& item, int x, int y, int w, int h) {
    if (item.window) MoveWindow(item.window, x, y, w, h, TRUE);
}

void placeAtBase(const Placed& item) {
    place(item, item.base.left, item.base.top, width(item.base), height(item.base));
}

// The width of a control's text in its font.
int textWidthOf(HWND control, const char* text) {
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return size.cx;
}

int ownTextWidth(HWND control) {
    char text[kPathSize] = "";
    GetWindowTextA(control, text, sizeof text);
    return textWidthOf(control, text);
}

// The lowest bottom of the panel's controls other than those given.
int bottomOfOthers(HWND panel, std::initializer_list<HWND> others) {
    int bottom = 0;
    for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (std::find(others.begin(), others.end(), child) != others.end()) continue;
        bottom = std::max(bottom, static_cast<int>(rectInPanel(panel, child).bottom));
    }
    return bottom;
}

PanelBase panelBase(HWND panel, int clientHeight, int firstGroup, int secondGroup) {
    PanelBase base;
    base.panel = panel;
    base.clientHeight = clientHeight;
    RECT first = rectInPanel(panel, GetDlgItem(panel, firstGroup));
    RECT second = rectInPanel(panel, GetDlgItem(panel, secondGroup));
    base.margin = first.left;
    base.gap = second.left - first.right;
    return base;
}

// The memo never gets narrower than its label's text, which then shows whole above it.
int fitBasicPanel(int clientWidth) {
    const int m = basic.margin;
    int labelText = ownTextWidth(memoLabel.window) + 2;
    int roomInRow = clientWidth - m - memo.base.left;
    placeAtBase(targetLabel);
    placeAtBase(targetList);
    if (roomInRow >= std::max(labelText, 1)) {
        int memoWidth = std::min<int>(width(memo.base), roomInRow);
        place(memo, memo.base.left, memo.base.top, memoWidth, height(memo.base));
        place(memoLabel, memoLabel.base.left, memoLabel.base.top,
              std::min<int>(width(memoLabel.base), std::max(memoWidth, labelText)),
              height(memoLabel.base));
        return basic.clientHeight;
    }
    // The target list keeps room for its longest name beside its scroll bar.
    int widestName = 0;
    for (const char* name : kTargetGroupNames)
        widestName = std::max(widestName, textWidthOf(targetList.window, name));
    int leastList = widestName + metricForDpi(SM_CXVSCROLL) + 4 * metricForDpi(SM_CXBORDER) + 2;
    int listWidth =
        std::max(std::min<int>(width(targetList.base), clientWidth - m - targetList.base.left),
                 std::min(leastList, width(targetList.base)));
    place(targetList, targetList.base.left, targetList.base.top, listWidth,
          height(targetList.base));
    place(targetLabel, targetLabel.base.left, targetLabel.base.top,
          std::min<int>(width(targetLabel.base), clientWidth - m - targetLabel.base.left),
          height(targetLabel.base));
    int top = bottomOfOthers(basic.panel, {memoLabel.window, memo.window}) + basic.gap;
    int rowWidth = clientWidth - 2 * m;
    place(memoLabel, m, top, std::min<int>(width(memoLabel.base), rowWidth), height(memoLabel.base));
    int memoTop = top + (memo.base.top - memoLabel.base.top);
    int memoHeight = height(memo.base) / 2;
    place(memo, m, memoTop, rowWidth, memoHeight);
    return memoTop + memoHeight + (basic.clientHeight - memo.base.bottom);
}

// The supplements' check boxes keep their template's widths; their group shrinks down to them,
// and on a row of its own lays them out side by side, four or two to a line.
int fitHealthPanel(int clientWidth) {
    const int m = health.margin;
    const RECT& group = supplementGroup.base;
    int inset = supplements[0].base.left - group.left;
    int widestBox = 0;
    for (const Placed& box : supplements) widestBox = std::max(widestBox, width(box.base));
    int roomInRow = clientWidth - m - group.left;
    if (roomInRow >= widestBox + 2 * inset) {
        int groupWidth = std::min<int>(width(group), roomInRow);
        place(supplementGroup, group.left, group.top, groupWidth, height(group));
        for (const Placed& box : supplements)
            place(box, box.base.left, box.base.top,
                  std::min<int>(width(box.base), group.left + groupWidth - inset - box.base.left),
                  height(box.base));
        return health.clientHeight;
    }
    int rowWidth = clientWidth - 2 * m;
    int columns = rowWidth >= 4 * (widestBox + inset) + inset ? 4 : 2;
    int columnWidth = (rowWidth - inset) / columns;
    int top = bottomOfOthers(health.panel, {supplementGroup.window, supplements[0].window,
                                            supplements[1].window, supplements[2].window,
                                            supplements[3].window}) +
              health.gap;
    int firstOffset = supplements[0].base.top - group.top;
    int step = supplements[1].base.top - supplements[0].base.top;
    int lines = 4 / columns;
    for (int k = 0; k < 4; ++k) {
        const Placed& box = supplements[k];
        place(box, m + inset + (k % columns) * columnWidth, top + firstOffset + (k / columns) * step,
              std::min<int>(width(box.base), columnWidth), height(box.base));
    }
    int groupHeight = firstOffset + (lines - 1) * step + height(supplements[0].base) +
                      (group.bottom - supplements[3].base.bottom);
    place(supplementGroup, m, top, rowWidth, groupHeight);
    return top + groupHeight + (health.clientHeight - group.bottom);
}

// The frame as the window's style gives it, whether or not it has been laid out yet.
int nonClientWidth(HWND window) {
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
    return width(frame);
}

// The nutrition edits show ten digits, the largest value of their fields, in any font: with
// the edit's margins and the caret after the last digit, which would otherwise scroll the
// first digit out of sight as it is typed. An edit too narrow for that in its font grows to
// the right, and its group box with it where the edit would reach past it.
void widenNutritionEdits(HWND panel) {
    constexpr int kDigits = 10;
    HWND group = GetDlgItem(panel, IDC_NUTRITION_GROUP);
    RECT groupRect = rectInPanel(panel, group);
    for (int k = 0; k < 4; ++k) {
        HWND edit = GetDlgItem(panel, IDC_CALORIES_EDIT + k);
        if (!edit) continue;
        int widestDigit = 0;
        for (char digit = '0'; digit <= '9'; ++digit) {
            const char text[2] = {digit, '\0'};
            widestDigit = std::max(widestDigit, textWidthOf(edit, text));
        }
        DWORD margins = static_cast<DWORD>(SendMessageA(edit, EM_GETMARGINS, 0, 0));
        int caret = 2 * metricForDpi(SM_CXBORDER);
        int client = kDigits * widestDigit + LOWORD(margins) + HIWORD(margins) + caret;
        RECT rect = rectInPanel(panel, edit);
        RECT inner;
        GetClientRect(edit, &inner);
        int needed = client + width(rect) - inner.right;
        if (needed <= width(rect)) continue;
        MoveWindow(edit, rect.left, rect.top, needed, height(rect), TRUE);
        int inset = groupRect.right - rect.right;  // the template's room right of the edit
        if (rect.left + needed + inset > groupRect.right) groupRect.right = rect.left + needed + inset;
    }
    MoveWindow(group, groupRect.left, groupRect.top, width(groupRect), height(groupRect), TRUE);
}

}  // namespace

void captureBasicPanelLayout(int clientHeight) {
    HWND panel = basicInfoPanel;
    basic = panelBase(panel, clientHeight, IDC_PROFILE_GROUP, IDC_INTENSITY_GROUP);
    targetLabel = placed(panel, IDC_TARGET_LABEL);
    targetList = placed(panel, IDC_TARGET_LIST);
    memoLabel = placed(panel, IDC_MEMO_LABEL);
    memo = placed(panel, IDC_MEMO_EDIT);
}

void captureHealthPanelLayout(int clientHeight) {
    HWND panel = healthPanel;
    widenNutritionEdits(panel);
    health = panelBase(panel, clientHeight, IDC_NUTRITION_GROUP, IDC_CONDITION_GROUP);
    supplementGroup = placed(panel, IDC_SUPPLEMENT_GROUP);
    for (int k = 0; k < 4; ++k) supplements[k] = placed(panel, IDC_SUPPLEMENT_FIRST + k);
}

int fitDayPanels(int panelWidth) {
    int frame = nonClientWidth(basicInfoPanel);
    int clientWidth = panelWidth - frame;
    int basicHeight = basic.panel ? fitBasicPanel(clientWidth) : 0;
    int healthHeight = health.panel ? fitHealthPanel(clientWidth) : 0;
    RECT outer, client;
    GetWindowRect(basicInfoPanel, &outer);
    GetClientRect(basicInfoPanel, &client);
    return std::max(basicHeight, healthHeight) + height(outer) - client.bottom;
}

int dayPanelsWholeWidth() {
    int widest = std::max(memo.base.right + basic.margin, supplementGroup.base.right + health.margin);
    return widest + nonClientWidth(basicInfoPanel);
}
