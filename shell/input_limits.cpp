// The limits of the program's text and number edits: a text edit never holds more bytes than the
// field it is stored in, a number edit holds digits only, however the text arrives (typed keys,
// WM_CHAR pairs of a double-byte character, the IME, Ctrl+V, Shift+Insert, the edit's context
// menu, EM_REPLACESEL). What does not fit is cut at a whole character, with a beep, so the text
// shown is the text saved. A number edit also takes no more digits than it shows and no value
// above its field's largest: a keystroke or paste that would pass them is refused with a beep,
// so that no number is stored other than typed. A number edit of a field with decimals takes
// one "." and at most the field's decimals besides; full-width digits and "．" are taken as
// their ASCII forms, and a text that arrives whole is refused whole unless it is such a number,
// since dropping a "," or a second "." from it would make another number.
//
// The edit's own EM_LIMITTEXT counts characters where the platform keeps the text in UTF-16
// (Wine does), so it cannot hold a byte limit of code page 932. The edits are therefore
// subclassed with a Unicode procedure: it sees every character whole (an ANSI edit procedure is
// handed a double-byte character as two WM_CHAR bytes, which Wine's edit control cannot join),
// measures it in code page 932 and lets it through only when it fits.
#include <cstdio>
#include <string>

#include "app.h"
#include "text.h"

#include <imm.h>

namespace {

const wchar_t kPreviousProcProperty[] = L"SthenologInputPrevious";
const wchar_t kRuleProperty[] = L"SthenologInputRule";
const wchar_t kMaxValueProperty[] = L"SthenologInputMaxValue";

// What an edit may hold, kept in window properties: a byte limit (0: only the edit's own; in
// a number edit the digits of the whole part), whether only digits are allowed, the largest
// number it may hold (0: any), and the decimals a number edit takes after a "." (0: none).
struct InputRule {
    int maxBytes;
    bool digitsOnly;
    uint32_t maxValue;
    int places;
};

bool takesDecimals(InputRule rule) { return rule.digitsOnly && rule.places > 0; }

// Never 0, which would read as no property at all.
INT_PTR encodeRule(InputRule rule) {
    return (static_cast<INT_PTR>(rule.maxBytes) * 4 + rule.places) * 2 +
           (rule.digitsOnly ? 1 : 0) + 2;
}

InputRule ruleOf(HWND edit) {
    INT_PTR value = reinterpret_cast<INT_PTR>(GetPropW(edit, kRuleProperty)) - 2;
    if (value < 0) return InputRule{0, false, 0, 0};
    // Stored plus one, so that a limit is never a null property.
    INT_PTR maxValue = reinterpret_cast<INT_PTR>(GetPropW(edit, kMaxValueProperty)) - 1;
    return InputRule{static_cast<int>(value / 8), (value & 1) != 0,
                     maxValue > 0 ? static_cast<uint32_t>(maxValue) : 0u,
                     static_cast<int>((value / 2) % 4)};
}

int beeps;

void refuse() {
    ++beeps;
    MessageBeep(MB_OK);
}

// ---- what a number edit tells of a refusal ----

// The balloon the program shows for an edit whose control has none of its own, owned by the
// edit's top-level window (and destroyed with it).
HWND ownBalloon;
HWND ownBalloonEdit;
constexpr UINT kBalloonShownMs = 5000;
UINT_PTR balloonTimer;

void hideOwnBalloon() {
    if (balloonTimer) KillTimer(nullptr, balloonTimer);
    balloonTimer = 0;
    if (ownBalloon && IsWindow(ownBalloon)) DestroyWindow(ownBalloon);
    ownBalloon = nullptr;
    ownBalloonEdit = nullptr;
}

void CALLBACK balloonTimeUp(HWND, UINT, UINT_PTR, DWORD) { hideOwnBalloon(); }

void showOwnBalloon(HWND edit, const std::wstring& text) {
    hideOwnBalloon();
    ownBalloon = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                 GetAncestor(edit, GA_ROOT), nullptr, appInstance, nullptr);
    if (!ownBalloon) return;
    ownBalloonEdit = edit;
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = edit;
    tool.uId = reinterpret_cast<UINT_PTR>(edit);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(ownBalloon, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT rect;
    GetWindowRect(edit, &rect);
    SendMessageW(ownBalloon, TTM_TRACKPOSITION, 0,
                 MAKELPARAM((rect.left + rect.right) / 2, rect.bottom));
    SendMessageW(ownBalloon, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    balloonTimer = SetTimer(nullptr, 0, kBalloonShownMs, balloonTimeUp);
}

const char kTipDigitsOnly[] = "半角数字で入力してください";
const char kTipLargestFormat[] = "%llu までの数です";

// The largest number the edit takes: its field's largest, or its digits' when fewer.
unsigned long long largestNumber(HWND edit, InputRule rule);

// A number refused for a character other than a digit, or for a value beyond the field.
void tellDigitsOnly(HWND edit) { showInputRefusal(edit, kTipDigitsOnly); }

void tellLargest(HWND edit, InputRule rule) {
    char text[64];
    std::snprintf(text, sizeof(text), kTipLargestFormat, largestNumber(edit, rule));
    showInputRefusal(edit, text);
}

const char kTipDecimalFormat[] = "半角数字と小数点 (.) 1つで、小数は%d桁までです";

// Why a number text that did not fit was refused: in an edit with decimals a character other
// than the digits and one point, or more decimals than the field keeps, are told as such;
// otherwise the number is too large.
void tellRefusedNumber(HWND edit, InputRule rule, const std::string& text) {
    if (takesDecimals(rule) &&
        checkNumberText(text.data(), text.size(), rule.places) != NumberTextCheck::Ok) {
        char tip[96];
        std::snprintf(tip, sizeof(tip), kTipDecimalFormat, rule.places);
        showInputRefusal(edit, tip);
        return;
    }
    tellLargest(edit, rule);
}

// ---- texts in code page 932 and in UTF-16 ----

std::string toBytes(const wchar_t* text, int length) {
    if (length <= 0) return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_ACP, 0, text, length, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

std::wstring toWide(const std::string& bytes) {
    if (bytes.empty()) return std::wstring();
    int length = static_cast<int>(bytes.size());
    int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    std::wstring text(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, &text[0], size);
    return text;
}

std::wstring wideText(HWND edit) {
    int length = GetWindowTextLengthW(edit);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    int got = GetWindowTextW(edit, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

// The edit's text in code page 932.
std::string byteText(HWND edit) {
    std::wstring wide = wideText(edit);
    return toBytes(wide.data(), static_cast<int>(wide.size()));
}

bool isMultiline(HWND edit) { return (GetWindowLongPtrW(edit, GWL_STYLE) & ES_MULTILINE) != 0; }

// The edit's text before and after its selection, in code page 932.
struct AroundSelection {
    std::string before;
    std::string after;
};

AroundSelection aroundSelection(HWND edit) {
    std::wstring text = wideText(edit);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start > end) std::swap(start, end);
    if (end > text.size()) end = static_cast<DWORD>(text.size());
    if (start > end) start = end;
    return {toBytes(text.data(), static_cast<int>(start)),
            toBytes(text.data() + end, static_cast<int>(text.size() - end))};
}

// The bytes the edit holds at most: the field's limit, or the edit's own. An edit with
// decimals holds its whole digits, the point and the decimals.
size_t limitOf(HWND edit, InputRule rule) {
    if (rule.maxBytes <= 0) return static_cast<size_t>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
    size_t limit = static_cast<size_t>(rule.maxBytes);
    return takesDecimals(rule) ? limit + 1 + static_cast<size_t>(rule.places) : limit;
}

// The bytes the edit may still take in place of its selection.
size_t roomInEdit(HWND edit, InputRule rule) {
    AroundSelection kept = aroundSelection(edit);
    size_t used = kept.before.size() + kept.after.size();
    size_t limit = limitOf(edit, rule);
    return used < limit ? limit - used : 0;
}

// The edit's text with its selection replaced by `inserted`.
std::string textWithSelectionReplaced(HWND edit, const std::string& inserted) {
    AroundSelection kept = aroundSelection(edit);
    return kept.before + inserted + kept.after;
}

unsigned long long largestNumber(HWND edit, InputRule rule) {
    unsigned long long byDigits = 0;
    for (size_t digit = 0; digit < limitOf(edit, rule) && byDigits < 1000000000000000000ULL; ++digit)
        byDigits = byDigits * 10 + 9;
    return rule.maxValue > 0 && rule.maxValue < byDigits ? rule.maxValue : byDigits;
}

// Whether a number edit may hold the text: no more digits than its limit, and read as a number
// (a sign the program put there included) no more than its largest value. In an edit with
// decimals the text is a number of the field's places and the limit counts the whole part.
bool numberTextFits(HWND edit, InputRule rule, const std::string& text) {
    if (takesDecimals(rule)) {
        if (checkNumberText(text.data(), text.size(), rule.places) != NumberTextCheck::Ok)
            return false;
        size_t point = text.find('.');
        size_t wholeDigits = point == std::string::npos ? text.size() : point;
        size_t digitLimit = rule.maxBytes > 0 ? static_cast<size_t>(rule.maxBytes)
                                              : limitOf(edit, rule);
        if (wholeDigits > digitLimit) return false;
    } else if (text.size() > limitOf(edit, rule)) {
        return false;
    }
    if (rule.maxValue == 0) return true;
    size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos || text[at] == '-') return true;  // a negative one is below it
    if (text[at] == '+') ++at;
    uint64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + static_cast<uint64_t>(text[at] - '0');
        if (value > rule.maxValue) return false;
    }
    return true;
}

// ---- what arrives ----

// Puts the bytes in place of the selection as far as they fit, digits only in a number edit.
// A text cut short beeps; one with nothing left is refused and changes nothing.
void insertLimited(HWND edit, WNDPROC previous, InputRule rule, std::string bytes, WPARAM canUndo) {
    if (bytes.empty()) {
        CallWindowProcW(previous, edit, EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(L""));
        return;
    }
    if (takesDecimals(rule)) {
        bytes.resize(narrowNumberText(&bytes[0], bytes.size()));
        std::string result = textWithSelectionReplaced(edit, bytes);
        if (!numberTextFits(edit, rule, result)) {
            refuse();
            tellRefusedNumber(edit, rule, result);
            return;
        }
    } else if (rule.digitsOnly) {
        bytes.resize(keepDigits(&bytes[0], bytes.size()));
        // Digits cut off would make another number: what does not fit is refused whole.
        if (bytes.empty()) {
            refuse();
            tellDigitsOnly(edit);
            return;
        }
        if (!numberTextFits(edit, rule, textWithSelectionReplaced(edit, bytes))) {
            refuse();
            tellLargest(edit, rule);
            return;
        }
    }
    size_t room = roomInEdit(edit, rule);
    size_t fits = wholeCharactersFitting(bytes.data(), bytes.size(), room);
    if (fits < bytes.size()) {
        refuse();
        if (fits == 0) return;
        bytes.resize(fits);
    }
    std::wstring text = toWide(bytes);
    CallWindowProcW(previous, edit, EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text.c_str()));
}

// The clipboard's text as the edit would paste it: a single-line edit takes its first line.
void pasteLimited(HWND edit, WNDPROC previous, InputRule rule) {
    if (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) return;
    std::string bytes;
    bool found = false;
    if (OpenClipboard(edit)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const wchar_t* text = static_cast<const wchar_t*>(GlobalLock(data))) {
                size_t length = 0;
                size_t limit = GlobalSize(data) / sizeof(wchar_t);
                while (length < limit && text[length] != L'\0') ++length;
                bytes = toBytes(text, static_cast<int>(length));
                found = true;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    if (!found) return;
    if (!isMultiline(edit)) {
        size_t lineEnd = bytes.find_first_of("\r\n");  // never the second byte of a character
        if (lineEnd != std::string::npos) bytes.resize(lineEnd);
    }
    if (bytes.empty()) return;
    insertLimited(edit, previous, rule, bytes, TRUE);
}

// A full-width digit or "．" as its ASCII form, for the edits with decimals.
wchar_t narrowCharacter(wchar_t character) {
    if (character >= L'\uFF10' && character <= L'\uFF19')
        return static_cast<wchar_t>(L'0' + (character - L'\uFF10'));
    if (character == L'\uFF0E') return L'.';
    return character;
}

// A character typed or sent by the IME: false when it must not reach the edit.
bool characterFits(HWND edit, InputRule rule, wchar_t character) {
    if (rule.digitsOnly) {
        // ES_NUMBER alone does not hold the IME back.
        if (character < L' ') return true;
        bool taken = (character >= L'0' && character <= L'9') ||
                     (character == L'.' && takesDecimals(rule));
        if (!taken) {
            refuse();
            if (takesDecimals(rule))
                tellRefusedNumber(edit, rule, std::string(1, '?'));
            else
                tellDigitsOnly(edit);
            return false;
        }
        std::string digit(1, static_cast<char>(character));
        std::string result = textWithSelectionReplaced(edit, digit);
        if (!numberTextFits(edit, rule, result)) {
            refuse();
            tellRefusedNumber(edit, rule, result);
            return false;
        }
        return true;
    }
    size_t bytes;
    if (character == L'\r' || character == L'\n') {
        if (!isMultiline(edit)) return true;
        bytes = 2;  // a line break is kept as CR LF
    } else if (character == L'\t') {
        if (!isMultiline(edit)) return true;
        // The Tab that leaves the memo arrives here too; a full edit drops it without a beep.
        return roomInEdit(edit, rule) >= 1;
    } else if (character < L' ') {
        return true;  // Backspace, Ctrl+V and the other control keys
    } else {
        bytes = toBytes(&character, 1).size();
    }
    if (bytes <= roomInEdit(edit, rule)) return true;
    refuse();
    return false;
}

// After anything else that can change the text (the platform's IME result, Undo): what the
// change put in beyond the limit, or that is no digit, is taken out again.
void enforceRule(HWND edit, WNDPROC previous, InputRule rule, const std::string& before) {
    std::string after = byteText(edit);
    if (after == before) return;
    if (takesDecimals(rule)) {
        // Narrowed, the text must be a number of the field; otherwise the change is undone.
        std::string mended = after;
        mended.resize(narrowNumberText(&mended[0], mended.size()));
        bool refused = !numberTextFits(edit, rule, mended);
        if (refused) mended = before;
        if (mended != after) {
            std::wstring text = toWide(mended);
            CallWindowProcW(previous, edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            CallWindowProcW(previous, edit, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
        }
        if (refused) refuse();
        return;
    }
    bool tooLong = rule.maxBytes > 0 && after.size() > static_cast<size_t>(rule.maxBytes);
    bool notDigits = rule.digitsOnly && after.find_first_not_of("0123456789") != std::string::npos;
    bool notFitting = rule.digitsOnly && !numberTextFits(edit, rule, after);
    if (!tooLong && !notDigits && !notFitting) return;
    ChangedSpan span = changedSpan(before.data(), before.size(), after.data(), after.size());
    std::string added = after.substr(span.prefix, after.size() - span.prefix - span.suffix);
    if (rule.digitsOnly) {
        added.resize(keepDigits(&added[0], added.size()));
    } else if (rule.maxBytes > 0) {
        size_t kept = span.prefix + span.suffix;
        size_t room = kept < static_cast<size_t>(rule.maxBytes) ? rule.maxBytes - kept : 0;
        added.resize(wholeCharactersFitting(added.data(), added.size(), room));
    }
    std::string mended =
        after.substr(0, span.prefix) + added + after.substr(after.size() - span.suffix);
    // Digits that would make the number pass its limits are refused whole, as typed ones are.
    if (rule.digitsOnly && !numberTextFits(edit, rule, mended)) {
        mended = before;
        added.clear();
    }
    if (mended == after) return;
    std::wstring text = toWide(mended);
    CallWindowProcW(previous, edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    WPARAM caret = toWide(mended.substr(0, span.prefix) + added).size();
    CallWindowProcW(previous, edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
    refuse();
    if (notDigits)
        tellDigitsOnly(edit);
    else if (rule.digitsOnly)
        tellLargest(edit, rule);
}

// Passes a message on and then takes out what it put in against the rule.
LRESULT passChecked(HWND edit, WNDPROC previous, InputRule rule, UINT message, WPARAM wParam,
                    LPARAM lParam) {
    std::string before = byteText(edit);
    LRESULT result = CallWindowProcW(previous, edit, message, wParam, lParam);
    if (IsWindow(edit)) enforceRule(edit, previous, rule, before);
    return result;
}

bool shiftInsert(WPARAM key) {
    return key == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0;
}

LRESULT CALLBACK inputLimitProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetPropW(edit, kPreviousProcProperty));
    if (!previous) return DefWindowProcW(edit, message, wParam, lParam);
    InputRule rule = ruleOf(edit);
    switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
        if (takesDecimals(rule)) wParam = narrowCharacter(static_cast<wchar_t>(wParam));
        if (!characterFits(edit, rule, static_cast<wchar_t>(wParam))) return 0;
        return passChecked(edit, previous, rule, message, wParam, lParam);
    case WM_KILLFOCUS:
        if (edit == ownBalloonEdit) hideOwnBalloon();
        return CallWindowProcW(previous, edit, message, wParam, lParam);
    case WM_KEYDOWN:
        // The edit pastes on Shift+Insert without a WM_PASTE of its own.
        if (shiftInsert(wParam)) {
            pasteLimited(edit, previous, rule);
            return 0;
        }
        return passChecked(edit, previous, rule, message, wParam, lParam);
    case WM_PASTE:
        pasteLimited(edit, previous, rule);
        return 0;
    case EM_REPLACESEL: {
        const wchar_t* text = reinterpret_cast<const wchar_t*>(lParam);
        std::string bytes = text ? toBytes(text, static_cast<int>(wcslen(text))) : std::string();
        insertLimited(edit, previous, rule, bytes, wParam);
        return 0;
    }
    case WM_IME_COMPOSITION:
        if (lParam & GCS_RESULTSTR)
            return passChecked(edit, previous, rule, message, wParam, lParam);
        return CallWindowProcW(previous, edit, message, wParam, lParam);
    case WM_UNDO:
    case EM_UNDO:
        return passChecked(edit, previous, rule, message, wParam, lParam);
    case WM_NCDESTROY: {
        if (edit == ownBalloonEdit) hideOwnBalloon();
        LRESULT result = CallWindowProcW(previous, edit, message, wParam, lParam);
        RemovePropW(edit, kPreviousProcProperty);
        RemovePropW(edit, kRuleProperty);
        RemovePropW(edit, kMaxValueProperty);
        return result;
    }
    default:
        return CallWindowProcW(previous, edit, message, wParam, lParam);
    }
}

void installRule(HWND edit, InputRule rule) {
    if (!edit) return;
    SetPropW(edit, kRuleProperty, reinterpret_cast<HANDLE>(encodeRule(rule)));
    if (rule.maxValue > 0)
        SetPropW(edit, kMaxValueProperty,
                 reinterpret_cast<HANDLE>(static_cast<INT_PTR>(rule.maxValue) + 1));
    else
        RemovePropW(edit, kMaxValueProperty);
    if (GetPropW(edit, kPreviousProcProperty)) return;
    // The previous procedure is known before the new one takes the first message.
    SetPropW(edit, kPreviousProcProperty,
             reinterpret_cast<HANDLE>(GetWindowLongPtrW(edit, GWLP_WNDPROC)));
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(inputLimitProc));
}

}  // namespace

void limitInputBytes(HWND edit, int maxBytes) {
    installRule(edit, InputRule{maxBytes > 0 ? maxBytes : 0, false, 0, 0});
}

void limitInputToNumber(HWND edit, int maxDigits, uint32_t maxValue, int places) {
    if (places < 0) places = 0;
    if (places > kWeightPlaces) places = kWeightPlaces;
    installRule(edit, InputRule{maxDigits > 0 ? maxDigits : 0, true, maxValue, places});
}

HWND editOfCombo(HWND combo) {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(combo, &info)) return nullptr;
    return info.hwndItem;
}

int inputBeepsForTesting() { return beeps; }

// The edit's own balloon tip where the edit shows one; otherwise (Wine's edit does not) a
// balloon of the program's own under the edit, as the edit would place it. It goes at the
// edit's next accepted keystroke, when the edit loses the focus, and after a few seconds.
void showInputRefusal(HWND edit, const char* text) {
    std::wstring wide = toWide(text);
    EDITBALLOONTIP tip = {};
    tip.cbStruct = sizeof(tip);
    tip.pszTitle = L"";
    tip.pszText = wide.c_str();
    tip.ttiIcon = TTI_NONE;
    if (SendMessageW(edit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip))) return;
    showOwnBalloon(edit, wide);
}
