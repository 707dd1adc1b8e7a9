/*
 * Builds the TV output property page from the module's dialog template and runs it either inside a
 * sheet the caller supplies or alone in a modal sheet. TvPageProc fills the format list and shows
 * the default state when the dialog is created, and shows that state again whenever the defaults
 * button is clicked; it handles no other messages.
 */
#include "tv_page.h"

#include <string>

#include "tv_page_ids.h"

namespace vyx::tvpage {
namespace {

constexpr const char* kFormats[] = {"NTSC", "NTSC-J", "PAL", "PAL-M", "PAL-N", "SECAM"};
constexpr int kDefaultFormat = 0;

void ShowDefaults(HWND page) {
    CheckDlgButton(page, IDC_TV_ENABLE, BST_CHECKED);
    SendDlgItemMessageA(page, IDC_TV_FORMAT, CB_SETCURSEL, kDefaultFormat, 0);
}

INT_PTR CALLBACK TvPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // The list is filled before ShowDefaults so that index kDefaultFormat ("NTSC") exists
            // when it is selected.
            for (const char* format : kFormats)
                SendDlgItemMessageA(page, IDC_TV_FORMAT, CB_ADDSTRING, 0, LPARAM(format));
            ShowDefaults(page);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_TV_DEFAULTS && HIWORD(wParam) == BN_CLICKED) {
                ShowDefaults(page);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

HPROPSHEETPAGE CreateTvPage(HINSTANCE module) {
    PROPSHEETPAGEA description = {};
    description.dwSize = sizeof description;
    description.dwFlags = PSP_DEFAULT;
    description.hInstance = module;
    description.pszTemplate = MAKEINTRESOURCEA(IDD_TV_PAGE);
    description.pfnDlgProc = TvPageProc;
    return CreatePropertySheetPageA(&description);
}

INT_PTR ShowTvPageModal(HINSTANCE module, HWND owner, const char* deviceName) {
    HPROPSHEETPAGE page = CreateTvPage(module);
    if (!page) return -1;
    std::string caption = std::string("TV Setting - ") + (deviceName ? deviceName : "");
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    // This hides the Apply button; caption and page stay alive until PropertySheetA returns, since
    // the sheet runs modally.
    header.dwFlags = PSH_NOAPPLYNOW;
    header.hwndParent = owner;
    header.hInstance = module;
    header.pszCaption = caption.c_str();
    header.nPages = 1;
    header.phpage = &page;
    return PropertySheetA(&header);
}

}  // namespace vyx::tvpage
