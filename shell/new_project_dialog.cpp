// The New-project dialog: a date and the start values of the body.
#include <initializer_list>

#include "app.h"
#include "text.h"

namespace {

constexpr int kNewDialogDigits = 5;  // digits the body-value edits show

FixedValue readValue(HWND dialog, int control, int places) {
    char text[kPathSize] = "";
    GetDlgItemTextA(dialog, control, text, sizeof(text));
    return parseFixed(text, places);
}

// The picker's date as a value, so any date order of the locale gives a real day of the
// month. Falls back to January 2000 when the picker has no date.
void readPickerDate(HWND dialog, int32_t* year, int32_t* month, int32_t* day) {
    *year = 2000;
    *month = 1;
    *day = 1;
    SYSTEMTIME date = {};
    if (SendDlgItemMessageA(dialog, IDC_NEW_DATE, DTM_GETSYSTEMTIME, 0,
                            reinterpret_cast<LPARAM>(&date)) == GDT_VALID) {
        *year = date.wYear;
        *month = date.wMonth;
        *day = date.wDay;
    }
}

void createProject(HWND dialog) {
    int32_t year, month, day;
    readPickerDate(dialog, &year, &month, &day);
    resetMonthProject(year, month, day, readValue(dialog, IDC_NEW_HEIGHT, kBodyPlaces),
                      readValue(dialog, IDC_NEW_WEIGHT, kWeightPlaces),
                      readValue(dialog, IDC_NEW_BODYFAT, kBodyPlaces));
}

}  // namespace

INT_PTR CALLBACK newProjectDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        centerWindow(dialog);
        // The values go into every day's 16-bit body fields and their decimals; the edits
        // show more digits.
        for (int id : {IDC_NEW_HEIGHT, IDC_NEW_WEIGHT, IDC_NEW_BODYFAT})
            limitInputToField<decltype(DayRecord::height)>(
                GetDlgItem(dialog, id), kNewDialogDigits,
                id == IDC_NEW_WEIGHT ? kWeightPlaces : kBodyPlaces);
        // The first value takes the focus with its text selected, so that a height typed at
        // once goes there; FALSE keeps that focus.
        SetFocus(GetDlgItem(dialog, IDC_NEW_HEIGHT));
        SendDlgItemMessageA(dialog, IDC_NEW_HEIGHT, EM_SETSEL, 0, -1);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            EndDialog(dialog, IDOK);
            createProject(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
