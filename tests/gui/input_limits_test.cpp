// What the text and number edits take, however the text arrives: typed keys, the two WM_CHAR
// bytes of a double-byte character, the IME, the clipboard by Ctrl+V, Shift+Insert, the edit's
// context menu and WM_PASTE, and EM_REPLACESEL. A text edit holds no more bytes than its field,
// cut at a whole character with a beep, and the text shown is the text stored; a number edit
// holds digits only, and one of a field with decimals one point and the field's decimals.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "harness.h"
#include "list_view.h"

#include <imm.h>

using namespace harness;

namespace {

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

std::wstring wide(const std::string& text) {
    std::wstring out(text.size() + 1, L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0],
                                     static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(length > 0 ? length : 0));
    return out;
}

bool isLead(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The ways a text reaches an edit.
enum class Route {
    Typed,        // one key per character
    CharBytes,    // WM_CHAR with each byte, as an ANSI program or a keyboard hook sends them
    ImeChars,     // WM_IME_CHAR with each character, as an input method sends its result
    ImeResult,    // the composition of an input method completed
    ReplaceSel,   // EM_REPLACESEL
    Paste,        // WM_PASTE
    ShiftInsert,  // Shift+Insert
    ContextMenu,  // 貼り付け in the edit's own context menu
    CtrlV,        // Ctrl+V (the program's loop takes it as an accelerator outside the dialogs)
};

const char* routeName(Route route) {
    switch (route) {
    case Route::Typed: return "typed";
    case Route::CharBytes: return "WM_CHAR bytes";
    case Route::ImeChars: return "WM_IME_CHAR";
    case Route::ImeResult: return "IME result";
    case Route::ReplaceSel: return "EM_REPLACESEL";
    case Route::Paste: return "WM_PASTE";
    case Route::ShiftInsert: return "Shift+Insert";
    case Route::ContextMenu: return "context menu";
    case Route::CtrlV: return "Ctrl+V";
    }
    return "?";
}

const std::vector<Route> kMainWindowRoutes = {Route::Typed,      Route::CharBytes,  Route::ImeChars,
                                              Route::ImeResult,  Route::ReplaceSel, Route::Paste,
                                              Route::ShiftInsert, Route::ContextMenu};
const std::vector<Route> kDialogRoutes = {Route::Typed,      Route::CharBytes,   Route::ImeChars,
                                          Route::ImeResult,  Route::ReplaceSel,  Route::Paste,
                                          Route::ShiftInsert, Route::ContextMenu, Route::CtrlV};

void wait(HWND dialog) { EXPECT_TRUE(inputHandled(dialog)) << "the input was not handled"; }

// Sends the text to the edit, which has the focus, and waits until it has been handled.
// `dialog` is the dialog whose modal loop the edit lives in, or nullptr for the main window.
void deliver(HWND edit, HWND dialog, Route route, const std::string& text) {
    switch (route) {
    case Route::Typed:
        typeCharacters(text);
        break;
    case Route::CharBytes:
        for (unsigned char byte : text) PostMessageA(edit, WM_CHAR, byte, 1);
        break;
    case Route::ImeChars:
        for (size_t i = 0; i < text.size(); ++i) {
            unsigned char byte = static_cast<unsigned char>(text[i]);
            WPARAM character = byte;
            if (isLead(byte) && i + 1 < text.size())
                character = (static_cast<WPARAM>(byte) << 8) |
                            static_cast<unsigned char>(text[++i]);
            PostMessageA(edit, WM_IME_CHAR, character, 1);
        }
        break;
    case Route::ImeResult: {
        HIMC context = ImmGetContext(edit);
        ASSERT_NE(context, nullptr);
        ImmSetOpenStatus(context, TRUE);
        std::wstring composed = wide(text);
        ImmSetCompositionStringW(context, SCS_SETSTR, &composed[0],
                                 static_cast<DWORD>(composed.size() * sizeof(wchar_t)), nullptr, 0);
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        wait(dialog);
        ImmSetOpenStatus(context, FALSE);
        ImmReleaseContext(edit, context);
        break;
    }
    case Route::ReplaceSel:
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        break;
    case Route::Paste:
        setClipboardText(text);
        SendMessageA(edit, WM_PASTE, 0, 0);
        break;
    case Route::ShiftInsert:
        setClipboardText(text);
        keys({VK_SHIFT, VK_INSERT});
        break;
    case Route::ContextMenu:
        setClipboardText(text);
        pasteFromContextMenu(edit);
        break;
    case Route::CtrlV:
        setClipboardText(text);
        keys({VK_CONTROL, 'V'});
        break;
    }
    wait(dialog);
}

// Empties the edit, sends the text by one route and checks what the edit then holds and
// whether it beeped: a text edit beeps exactly when it cut the text.
void expectTaken(HWND edit, HWND dialog, Route route, const std::string& sent,
                 const std::string& expected, bool numberPaste = false) {
    SCOPED_TRACE(std::string(routeName(route)) + ": " + sent);
    SetWindowTextA(edit, "");
    SetFocus(edit);
    ASSERT_EQ(GetFocus(), edit);
    int beeps = inputBeepsForTesting();
    deliver(edit, dialog, route, sent);
    EXPECT_EQ(text(edit), expected);
    // A number edit beeps when a paste keeps no digit or is cut by its length.
    if (!numberPaste) {
        EXPECT_EQ(inputBeepsForTesting() > beeps, expected != sent)
            << "a beep exactly when it was cut";
    }
}

// A long text and what a field of `bytes` bytes keeps of it: "a" and full-width characters,
// so that the cut would fall inside one.
struct LongText {
    std::string sent;
    std::string kept;
};
LongText longTextFor(int bytes) {
    return {"a" + repeat("あ", bytes / 2 + 10), "a" + repeat("あ", (bytes - 1) / 2)};
}

// Runs `inside` once the dialog is shown and is the foreground window, so keys reach it.
void insideShownDialog(HWND dialog, const std::function<void()>& inside) {
    EXPECT_TRUE(dialogShown(dialog));
    inside();
}

}  // namespace

// The memo keeps 255 bytes: its label promises 127 full-width characters, and a 128th is cut
// however it arrives; what is shown is what the day stores and shows again.
TEST(InputLimits, MemoTakesAtMost255BytesByEveryRoute) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    HWND memo = GetDlgItem(basicInfoPanel, IDC_MEMO_EDIT);
    const std::string full = repeat("あ", 127);
    for (Route route : kMainWindowRoutes) {
        expectTaken(memo, nullptr, route, repeat("あ", 130), full);
        expectTaken(memo, nullptr, route, "脚の日ソフト表示", "脚の日ソフト表示");
    }
    // A line break is CR LF: it fits into the last two bytes, not into the last one.
    SetWindowTextA(memo, (std::string(252, 'm')).c_str());
    SetFocus(memo);
    SendMessageA(memo, EM_SETSEL, 252, 252);
    typeCharacters("\r\n\r\n");
    ASSERT_TRUE(inputHandled());
    EXPECT_EQ(text(memo), std::string(252, 'm') + "\r\n");

    expectTaken(memo, nullptr, Route::Typed, "a" + full, "a" + repeat("あ", 127));
    int day = monthProject.currentDay;
    commitCurrentDay();
    EXPECT_EQ(std::string(monthProject.days[day].memo), "a" + full);
    loadCurrentDay();
    EXPECT_EQ(text(memo), "a" + full);
}

// The date note keeps 58 bytes of what is typed (the dialog's read of 59 bytes), never half a
// character: "a" and 35 "あ" is stored as "a" and 28 "あ", not with a lone first byte.
TEST(InputLimits, DateNoteTakesAtMost58BytesByEveryRouteAndStoresWhatItShows) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    const LongText note = longTextFor(58);
    ASSERT_EQ(note.kept.size(), 57u);
    std::string shown;
    onNextDialog([&](HWND dialog) {
        insideShownDialog(dialog, [&] {
            HWND edit = GetDlgItem(dialog, IDC_DATENOTE_EDIT);
            for (Route route : kDialogRoutes) {
                expectTaken(edit, dialog, route, "a" + repeat("あ", 35), note.kept);
                expectTaken(edit, dialog, route, "胸の日", "胸の日");
            }
            expectTaken(edit, dialog, Route::Typed, "a" + repeat("あ", 35), note.kept);
            shown = text(edit);
        });
        pressButton(dialog, IDOK);
    });
    int row = lvTopSelected(dayList);
    ASSERT_GE(row, 0);
    PostMessageA(DayListPane, WM_COMMAND, CMD_EDIT_DATE_NOTE, 0);
    ASSERT_TRUE(waitUntil([] { return dialogsDone(); }, 30000));
    EXPECT_EQ(shown, note.kept);
    EXPECT_EQ(std::string(monthProject.days[row].dateNote), note.kept);
    EXPECT_EQ(cell(dayList, row, 3), note.kept);
}

// The exercise name keeps 59 bytes and the note 255, in the combo's edit as in the note edit;
// the row gets exactly what the dialog showed.
TEST(InputLimits, ExerciseNameAndNoteTakeTheirFieldsByEveryRoute) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    const LongText name = longTextFor(59);
    const LongText note = longTextFor(255);
    ASSERT_EQ(name.kept.size(), 59u);
    ASSERT_EQ(note.kept.size(), 255u);
    std::string shownName, shownNote;
    onNextDialog([&](HWND dialog) {
        insideShownDialog(dialog, [&] {
            HWND nameEdit = GetWindow(GetDlgItem(dialog, IDC_M_NAME_COMBO), GW_CHILD);
            HWND noteEdit = GetDlgItem(dialog, IDC_M_NOTE_EDIT);
            ASSERT_NE(nameEdit, nullptr);
            for (Route route : kDialogRoutes) {
                expectTaken(nameEdit, dialog, route, name.sent, name.kept);
                expectTaken(nameEdit, dialog, route, "ベンチプレス", "ベンチプレス");
                expectTaken(noteEdit, dialog, route, note.sent, note.kept);
            }
            expectTaken(nameEdit, dialog, Route::Paste, name.sent, name.kept);
            expectTaken(noteEdit, dialog, Route::Typed, note.sent, note.kept);
            shownName = text(nameEdit);
            shownNote = text(noteEdit);
        });
        pressButton(dialog, IDOK);
    });
    editExercises(1);
    ASSERT_TRUE(dialogsDone());
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(shownName, name.kept);
    EXPECT_EQ(shownNote, note.kept);
    EXPECT_EQ(exerciseRow(0)[1], name.kept);
    EXPECT_EQ(exerciseRow(0)[6], note.kept);
}

// A folder of the settings keeps 259 bytes, the most a path holds.
TEST(InputLimits, SettingsFoldersTakeAtMost259BytesByEveryRoute) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    const LongText folder = {"C:\\" + repeat("あ", 140), "C:\\" + repeat("あ", 128)};
    std::string shown[2];
    onNextDialog([&](HWND dialog) {
        insideShownDialog(dialog, [&] {
            const int ids[2] = {IDC_SET_PROJECT_FOLDER, IDC_SET_TEMPLATE_FOLDER};
            for (int i = 0; i < 2; ++i) {
                HWND edit = GetDlgItem(dialog, ids[i]);
                for (Route route : kDialogRoutes)
                    expectTaken(edit, dialog, route, folder.sent, folder.kept);
                expectTaken(edit, dialog, Route::Paste, folder.sent, folder.kept);
                shown[i] = text(edit);
            }
        });
        pressButton(dialog, IDOK);
    });
    menuCommand(CMD_SETTINGS);
    EXPECT_EQ(shown[0], folder.kept);
    EXPECT_EQ(std::string(settings.projectFolder), folder.kept);
    EXPECT_EQ(std::string(settings.templateFolder), folder.kept);
}

// A whole-number edit keeps the digits of what is pasted or put in, and refuses with a beep
// what has none; "-10x" pasted as reps is stored as 10, not as 65526.
TEST(InputLimits, NumberEditsKeepDigitsOnlyHoweverTheTextArrives) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    struct Case {
        std::string sent;
        std::string kept;
        bool beep;
    };
    const std::vector<Case> cases = {
        {"-5", "5", false},
        {"1,234", "1234", false},
        {"abc", "", true},
        {"－５", "", true},  // full-width
    };
    const std::vector<Route> routes = {Route::ReplaceSel, Route::Paste, Route::ShiftInsert,
                                       Route::ContextMenu, Route::ImeChars, Route::ImeResult};
    auto check = [&](HWND edit, HWND dialog, const std::vector<Route>& through) {
        for (Route route : through) {
            for (const Case& c : cases) {
                // The IME sends one character at a time: each one refused beeps.
                bool perCharacter = route == Route::ImeChars || route == Route::ImeResult;
                SCOPED_TRACE(std::string(routeName(route)) + ": " + c.sent);
                SetWindowTextA(edit, "");
                SetFocus(edit);
                int beeps = inputBeepsForTesting();
                deliver(edit, dialog, route, c.sent);
                EXPECT_EQ(text(edit), c.kept);
                EXPECT_EQ(inputBeepsForTesting() > beeps, perCharacter ? c.kept != c.sent : c.beep);
            }
        }
    };
    RECT tab = {};
    SendMessageA(panelTabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    click(panelTabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ASSERT_TRUE(waitUntil([] { return IsWindowVisible(healthPanel) != FALSE; }));
    HWND calories = GetDlgItem(healthPanel, IDC_CALORIES_EDIT);
    check(calories, nullptr, routes);
    expectTaken(calories, nullptr, Route::Typed, "-5", "5");
    expectTaken(calories, nullptr, Route::ShiftInsert, "-5", "5", true);
    commitCurrentDay();
    EXPECT_EQ(monthProject.days[monthProject.currentDay].calories, 5);

    const std::vector<Route> inDialogs = {Route::ReplaceSel,  Route::Paste,    Route::ShiftInsert,
                                          Route::ContextMenu, Route::ImeChars, Route::ImeResult,
                                          Route::CtrlV};
    onNextDialog([&](HWND dialog) {
        insideShownDialog(dialog, [&] {
            for (int id : {IDC_M_NUMBER_EDIT, IDC_M_REPS_EDIT, IDC_M_SETS_EDIT})
                check(GetDlgItem(dialog, id), dialog, inDialogs);
            expectTaken(GetDlgItem(dialog, IDC_M_REPS_EDIT), dialog, Route::CtrlV, "-10x", "10",
                        true);
        });
        pressButton(dialog, IDOK);
    });
    editExercises(1);
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(exerciseRow(0)[4], "10");
}

// The edits of weights (two decimals), height and body fat (one) take one point and at most
// their field's decimals, full-width digits and "．" as ASCII. Anything else is refused with a
// beep and leaves the edit as it was: a text that arrives whole is refused whole (dropping the
// "," of "62,5" or the second point of "62.5.5" would make another number), a typed character
// alone. The values reach the day, the row and every day of a new month as shown.
TEST(InputLimits, DecimalEditsTakeOnePointAndTheirFieldsDecimalsAndRefuseAnythingElse) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    struct Case {
        std::string sent;
        std::string kept;  // from "60", all of it selected
        bool beep;
    };
    // Whole texts: pasted, put in by EM_REPLACESEL.
    const std::vector<Case> weightWhole = {
        {"62.5", "62.5", false},   {"61.25", "61.25", false}, {"６２．５", "62.5", false},
        {"62.", "62.", false},     {"62.5.5", "60", true},    {"62.567", "60", true},
        {"62,5", "60", true},      {"-5", "60", true},        {"62.5kg", "60", true},
    };
    const std::vector<Case> bodyWhole = {
        {"72.4", "72.4", false}, {"１５．３", "15.3", false}, {"62.5.5", "60", true},
        {"62.56", "60", true},   {"62,5", "60", true},        {"-5", "60", true},
    };
    // Character by character: each refused one beeps and is left out.
    const std::vector<Case> weightTyped = {
        {"62.5", "62.5", false},    {"６２．５", "62.5", false}, {"62.5.5", "62.55", true},
        {"62.567", "62.56", true},  {"62,5", "625", true},
    };
    const std::vector<Case> bodyTyped = {
        {"72.4", "72.4", false},  {"１５．３", "15.3", false}, {"62.5.5", "62.5", true},
        {"62.56", "62.5", true},  {"62,5", "625", true},
    };
    const std::vector<Route> typedRoutes = {Route::Typed, Route::ImeChars, Route::ImeResult};
    auto check = [&](HWND edit, HWND dialog, const std::vector<Route>& wholeRoutes, bool weight) {
        auto run = [&](const std::vector<Route>& through, const std::vector<Case>& cases) {
            for (Route route : through) {
                for (const Case& c : cases) {
                    SCOPED_TRACE(std::string(routeName(route)) + ": " + c.sent);
                    SetWindowTextA(edit, "60");
                    SetFocus(edit);
                    SendMessageA(edit, EM_SETSEL, 0, -1);
                    int beeps = inputBeepsForTesting();
                    deliver(edit, dialog, route, c.sent);
                    EXPECT_EQ(text(edit), c.kept);
                    EXPECT_EQ(inputBeepsForTesting() > beeps, c.beep);
                }
            }
        };
        run(wholeRoutes, weight ? weightWhole : bodyWhole);
        run(typedRoutes, weight ? weightTyped : bodyTyped);
    };
    const std::vector<Route> wholeRoutes = {Route::ReplaceSel, Route::Paste, Route::ShiftInsert,
                                            Route::ContextMenu};
    const std::vector<Route> wholeInDialogs = {Route::ReplaceSel, Route::Paste, Route::ShiftInsert,
                                               Route::ContextMenu, Route::CtrlV};

    check(GetDlgItem(basicInfoPanel, IDC_HEIGHT_EDIT), nullptr, wholeRoutes, false);
    check(GetDlgItem(basicInfoPanel, IDC_WEIGHT_EDIT), nullptr, wholeRoutes, true);
    check(GetDlgItem(basicInfoPanel, IDC_BODYFAT_EDIT), nullptr, wholeRoutes, false);
    expectTaken(GetDlgItem(basicInfoPanel, IDC_WEIGHT_EDIT), nullptr, Route::Typed, "72.40",
                "72.40");
    expectTaken(GetDlgItem(basicInfoPanel, IDC_HEIGHT_EDIT), nullptr, Route::Paste, "172.5",
                "172.5");
    int day = monthProject.currentDay;
    commitCurrentDay();
    EXPECT_EQ(fixedUnits(dayWeight(monthProject.days[day]), kWeightPlaces), 7240u);
    EXPECT_EQ(fixedUnits(dayHeight(monthProject.days[day]), kBodyPlaces), 1725u);

    onNextDialog([&](HWND dialog) {
        insideShownDialog(dialog, [&] {
            HWND weight = GetDlgItem(dialog, IDC_M_WEIGHT_EDIT);
            check(weight, dialog, wholeInDialogs, true);
            expectTaken(weight, dialog, Route::Typed, "62.5", "62.5");
        });
        pressButton(dialog, IDOK);
    });
    editExercises(1);
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(exerciseRow(0)[3], "62.5");

    answerSaveQuestion(IDNO);  // the day's edits are not kept
    onNextDialog([&](HWND dialog) {
        insideShownDialog(dialog, [&] {
            check(GetDlgItem(dialog, IDC_NEW_HEIGHT), dialog, wholeInDialogs, false);
            check(GetDlgItem(dialog, IDC_NEW_WEIGHT), dialog, wholeInDialogs, true);
            check(GetDlgItem(dialog, IDC_NEW_BODYFAT), dialog, wholeInDialogs, false);
            expectTaken(GetDlgItem(dialog, IDC_NEW_HEIGHT), dialog, Route::Typed, "172.5", "172.5");
            expectTaken(GetDlgItem(dialog, IDC_NEW_WEIGHT), dialog, Route::Paste, "72.4", "72.4");
            expectTaken(GetDlgItem(dialog, IDC_NEW_BODYFAT), dialog, Route::Typed, "15.3", "15.3");
        });
        pressButton(dialog, IDOK);
    });
    menuCommand(CMD_NEW);
    for (int d : {0, 30}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(fixedUnits(dayHeight(monthProject.days[d]), kBodyPlaces), 1725u);
        EXPECT_EQ(fixedUnits(dayWeight(monthProject.days[d]), kWeightPlaces), 7240u);
        EXPECT_EQ(fixedUnits(dayBodyFat(monthProject.days[d]), kBodyPlaces), 153u);
    }
    EXPECT_EQ(itemText(basicInfoPanel, IDC_WEIGHT_EDIT), "72.4");
    EXPECT_EQ(itemText(basicInfoPanel, IDC_LEANMASS_EDIT), "61.3");
}

// A number edit takes no more digits than it shows and no value above its field's largest,
// however the digits arrive: the keystroke or the paste that would pass them is refused with a
// beep (a paste whole, as cutting it would make another number). What the edit then shows is
// what the day stores: 12345678901 typed as calories is 1234567890, never 2147483647.
TEST(InputLimits, NumberEditsRefuseWhatWouldPassTheirFieldOrTheDigitsTheyShow) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    struct Case {
        int id;
        Route route;
        std::string sent;
        std::string kept;
    };
    auto check = [](HWND owner, HWND dialog, const std::vector<Case>& cases) {
        for (const Case& c : cases) expectTaken(GetDlgItem(owner, c.id), dialog, c.route, c.sent, c.kept);
    };
    // Height, weight and body fat show four digits.
    check(basicInfoPanel, nullptr,
          {{IDC_HEIGHT_EDIT, Route::Typed, "12345", "1234"},
           {IDC_WEIGHT_EDIT, Route::Paste, "12345", ""},
           {IDC_WEIGHT_EDIT, Route::Paste, "12345.5", ""},
           {IDC_WEIGHT_EDIT, Route::Typed, "12345.67", "1234.67"},
           {IDC_BODYFAT_EDIT, Route::ImeChars, "99999", "9999"}});
    RECT tab = {};
    SendMessageA(panelTabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    click(panelTabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ASSERT_TRUE(waitUntil([] { return IsWindowVisible(healthPanel) != FALSE; }));
    // The nutrition values are 32-bit: at most 2147483647, ten digits.
    check(healthPanel, nullptr,
          {{IDC_CALORIES_EDIT, Route::Typed, "2147483647", "2147483647"},
           {IDC_CALORIES_EDIT, Route::Typed, "2147483648", "214748364"},
           {IDC_PROTEIN_EDIT, Route::ImeChars, "9999999999", "999999999"},
           {IDC_CARBOHYDRATE_EDIT, Route::Paste, "2147483648", ""},
           {IDC_FAT_EDIT, Route::ShiftInsert, "2147483647", "2147483647"},
           {IDC_CALORIES_EDIT, Route::ReplaceSel, "12345678901", ""},
           {IDC_CALORIES_EDIT, Route::Typed, "12345678901", "1234567890"}});
    int day = monthProject.currentDay;
    commitCurrentDay();
    EXPECT_EQ(monthProject.days[day].calories, 1234567890);
    EXPECT_EQ(monthProject.days[day].fat, 2147483647);
    loadCurrentDay();
    EXPECT_EQ(itemText(healthPanel, IDC_CALORIES_EDIT), "1234567890");

    // The exercise editor's weight, reps and sets are 16-bit: at most 65535.
    onNextDialog([&](HWND dialog) {
        insideShownDialog(dialog, [&] {
            check(dialog, dialog,
                  {{IDC_M_WEIGHT_EDIT, Route::Paste, "70000", ""},
                   {IDC_M_REPS_EDIT, Route::CtrlV, "99999", ""},
                   {IDC_M_SETS_EDIT, Route::ImeChars, "65536", "6553"},
                   {IDC_M_NUMBER_EDIT, Route::ContextMenu, "123456", ""},
                   {IDC_M_WEIGHT_EDIT, Route::Paste, "65536.5", ""},
                   {IDC_M_WEIGHT_EDIT, Route::Typed, "65535.999", "65535.99"},
                   {IDC_M_WEIGHT_EDIT, Route::Typed, "70000", "7000"}});
        });
        pressButton(dialog, IDOK);
    });
    editExercises(1);
    ASSERT_EQ(rowCount(exerciseList), 1);
    EXPECT_EQ(exerciseRow(0)[3], "7000");

    // The New dialog's body values go into 16-bit fields.
    answerSaveQuestion(IDNO);
    onNextDialog([&](HWND dialog) {
        insideShownDialog(dialog, [&] {
            check(dialog, dialog,
                  {{IDC_NEW_WEIGHT, Route::Paste, "65536", ""},
                   {IDC_NEW_WEIGHT, Route::Typed, "65535", "65535"},
                   {IDC_NEW_HEIGHT, Route::Typed, "99999", "9999"}});
        });
        pressButton(dialog, IDOK);
    });
    menuCommand(CMD_NEW);
    EXPECT_EQ(monthProject.days[0].height, 9999);
    EXPECT_EQ(monthProject.days[30].weight, 65535);
}

namespace {

struct TipSeen {
    HWND tool = nullptr;  // the window the tip is for
    std::wstring text;
};

BOOL CALLBACK collectTip(HWND window, LPARAM out) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof(name));
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0 || !IsWindowVisible(window)) return TRUE;
    if (!(GetWindowLongA(window, GWL_STYLE) & TTS_BALLOON)) return TRUE;
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    if (!SendMessageW(window, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool))) return TRUE;
    wchar_t text[256] = L"";
    tool.lpszText = text;
    SendMessageW(window, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    reinterpret_cast<std::vector<TipSeen>*>(out)->push_back({tool.hwnd, text});
    return TRUE;
}

// The balloon tips shown on this thread.
std::vector<TipSeen> balloonTips() {
    std::vector<TipSeen> tips;
    EnumThreadWindows(GetCurrentThreadId(), collectTip, reinterpret_cast<LPARAM>(&tips));
    return tips;
}

}  // namespace

// A refused keystroke or paste in a number field says in a balloon tip at the field what the
// field takes: digits only, or numbers up to its largest (the field's, or the largest its
// digits show); it goes when the focus leaves the field.
TEST(InputLimits, ARefusalInANumberFieldSaysWhatTheFieldTakesInABalloonTip) {
    ASSERT_TRUE(startProgram());
    ASSERT_TRUE(bringToFront());
    struct Case {
        int id;
        Route route;
        std::string sent;
        std::string tip;  // empty: none shows
    };
    auto check = [](HWND owner, HWND dialog, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sent + " by " + routeName(c.route) + " into " + std::to_string(c.id));
            HWND edit = GetDlgItem(owner, c.id);
            SetFocus(edit);
            SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
            deliver(edit, dialog, c.route, c.sent);
            std::vector<TipSeen> tips = balloonTips();
            if (c.tip.empty()) {
                EXPECT_TRUE(tips.empty()) << "a tip shows";
                continue;
            }
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0].tool, edit);
            EXPECT_TRUE(tips[0].text == wide(c.tip)) << "another tip";
            SetFocus(GetNextDlgTabItem(owner, edit, FALSE));
            EXPECT_TRUE(balloonTips().empty()) << "the tip stays when the focus leaves the field";
        }
    };
    const std::string digitsOnly = "半角数字で入力してください";
    check(basicInfoPanel, nullptr,
          {{IDC_HEIGHT_EDIT, Route::Typed, "17a", digitsOnly},
           {IDC_WEIGHT_EDIT, Route::Typed, "72.5", digitsOnly},
           {IDC_WEIGHT_EDIT, Route::Paste, "kg", digitsOnly},
           {IDC_BODYFAT_EDIT, Route::Typed, "12345", "9999 までの数です"},
           {IDC_HEIGHT_EDIT, Route::Typed, "170", ""}});
    RECT tab = {};
    SendMessageA(panelTabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    click(panelTabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ASSERT_TRUE(waitUntil([] { return IsWindowVisible(healthPanel) != FALSE; }));
    check(healthPanel, nullptr,
          {{IDC_CALORIES_EDIT, Route::Typed, "2147483648", "2147483647 までの数です"},
           {IDC_FAT_EDIT, Route::ShiftInsert, "99999999999", "2147483647 までの数です"}});

    answerSaveQuestion(IDNO);
    onNextDialog([&](HWND dialog) {
        insideShownDialog(dialog, [&] {
            check(dialog, dialog,
                  {{IDC_NEW_WEIGHT, Route::Typed, "65536", "65535 までの数です"},
                   {IDC_NEW_HEIGHT, Route::Typed, "x", digitsOnly}});
        });
        pressButton(dialog, IDCANCEL);
    });
    menuCommand(CMD_NEW);
}
