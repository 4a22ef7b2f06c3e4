// A modeless dialog laid out again for another DPI, as the dialog manager lays it out when it
// creates the dialog: every control placed from the template's dialog units in the base units
// of the template's font made for that DPI.
#include <vector>

#include "app.h"

namespace {

struct TemplateItem {
    int id;
    int x, y, width, height;
};

struct DialogTemplate {
    int width = 0, height = 0;
    int pointSize = 0;
    std::vector<TemplateItem> items;
};

// Reads the words of an extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX
// items) within the resource's bytes.
class TemplateReader {
public:
    TemplateReader(const BYTE* start, size_t size) : start_(start), at_(start), end_(start + size) {}

    bool ok() const { return ok_; }
    WORD word() { return static_cast<WORD>(take(2)); }
    DWORD dword() { return static_cast<DWORD>(take(4)); }
    int coordinate() { return static_cast<short>(word()); }
    void skipBytes(size_t count) {
        if (static_cast<size_t>(end_ - at_) < count) ok_ = false;
        else at_ += count;
    }
    // A name or an ordinal: 0, 0xFFFF and a number, or a zero-terminated UTF-16 text.
    void skipNameOrOrdinal() {
        WORD first = word();
        if (first == 0xFFFF) word();
        else if (first != 0) skipText();
    }
    void skipText() {
        while (ok_ && word() != 0) {
        }
    }
    void alignToDword() {
        size_t offset = static_cast<size_t>(at_ - start_);
        skipBytes((4 - offset % 4) % 4);
    }

private:
    uint32_t take(size_t bytes) {
        if (!ok_ || static_cast<size_t>(end_ - at_) < bytes) {
            ok_ = false;
            return 0;
        }
        uint32_t value = 0;
        for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(at_[i]) << (8 * i);
        at_ += bytes;
        return value;
    }

    const BYTE* start_;
    const BYTE* at_;
    const BYTE* end_;
    bool ok_ = true;
};

bool readDialogTemplate(const char* name, DialogTemplate& out) {
    HRSRC found = FindResourceA(appInstance, name, MAKEINTRESOURCEA(5));  // RT_DIALOG
    if (!found) return false;
    HGLOBAL loaded = LoadResource(appInstance, found);
    const BYTE* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!bytes) return false;
    TemplateReader reader(bytes, SizeofResource(appInstance, found));
    if (reader.word() != 1 || reader.word() != 0xFFFF) return false;  // not an extended one
    reader.dword();                                                   // help id
    reader.dword();                                                   // extended style
    DWORD style = reader.dword();
    int count = reader.word();
    reader.coordinate();
    reader.coordinate();
    out.width = reader.coordinate();
    out.height = reader.coordinate();
    reader.skipNameOrOrdinal();  // menu
    reader.skipNameOrOrdinal();  // window class
    reader.skipText();           // caption
    if (!(style & DS_SETFONT)) return false;
    out.pointSize = reader.word();
    reader.skipBytes(4);  // weight, italic, character set
    reader.skipText();    // face
    out.items.clear();
    for (int i = 0; i < count && reader.ok(); ++i) {
        reader.alignToDword();
        reader.skipBytes(12);  // help id, extended style, style
        TemplateItem item = {};
        item.x = reader.coordinate();
        item.y = reader.coordinate();
        item.width = reader.coordinate();
        item.height = reader.coordinate();
        item.id = static_cast<int>(reader.dword());
        reader.skipNameOrOrdinal();  // class
        reader.skipNameOrOrdinal();  // text
        reader.skipBytes(reader.word());  // creation data
        out.items.push_back(item);
    }
    return reader.ok() && out.pointSize > 0;
}

// The dialog base units of a font, as the dialog manager takes them: the average width of the
// Latin letters, and the character height.
SIZE baseUnitsOf(HWND dialog, HFONT font) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE units = {0, 0};
    HDC dc = GetDC(dialog);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    SIZE extent = {};
    if (GetTextMetricsA(dc, &metrics) &&
        GetTextExtentPoint32A(dc, kLetters, sizeof(kLetters) - 1, &extent)) {
        units.cx = (extent.cx / 26 + 1) / 2;
        units.cy = metrics.tmHeight;
    }
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    return units;
}

}  // namespace

HFONT dialogFontForDpi(HWND dialog, const char* templateName, int dpi) {
    DialogTemplate layout;
    if (!readDialogTemplate(templateName, layout)) return nullptr;
    HFONT own = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    LOGFONTA font = {};
    if (!own || !GetObjectA(own, sizeof(font), &font)) return nullptr;
    font.lfHeight = -MulDiv(layout.pointSize, dpi, 72);
    font.lfWidth = 0;
    return CreateFontIndirectA(&font);
}

bool layOutDialogInFont(HWND dialog, const char* templateName, HFONT font, int* clientHeight) {
    DialogTemplate layout;
    if (!font || !readDialogTemplate(templateName, layout)) return false;
    // The controls are the template's items in its order; a dialog whose children are others
    // is left as it is.
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    if (controls.size() != layout.items.size()) return false;
    for (size_t i = 0; i < controls.size(); ++i)
        if (GetDlgCtrlID(controls[i]) != layout.items[i].id) return false;
    SIZE units = baseUnitsOf(dialog, font);
    if (units.cx <= 0 || units.cy <= 0) return false;
    for (size_t i = 0; i < controls.size(); ++i) {
        const TemplateItem& item = layout.items[i];
        SendMessageA(controls[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        MoveWindow(controls[i], MulDiv(item.x, units.cx, 4), MulDiv(item.y, units.cy, 8),
                   MulDiv(item.width, units.cx, 4), MulDiv(item.height, units.cy, 8), FALSE);
    }
    if (clientHeight) *clientHeight = MulDiv(layout.height, units.cy, 8);
    InvalidateRect(dialog, nullptr, TRUE);
    return true;
}
