// Property sheets of framework pages and the pages' side of the sheet's
// notifications.
#include "framework/page.h"

// Handles only WM_INITDIALOG: it takes the page object from the page description's lParam, which
// DoModal set, subclasses the page window onto it and passes the message on to DialogProc. Any
// other message, or a missing object or failed subclassing, gives FALSE.
INT_PTR CALLBACK CPropertyPageWindow::PageProc(HWND page, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    const auto* description = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
    auto* object = description ? reinterpret_cast<CPropertyPageWindow*>(description->lParam)
                               : nullptr;
    if (!object || !object->SubclassWindow(page)) return FALSE;
    return DialogProc(page, message, wParam, lParam);
}

BOOL CPropertyPageWindow::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications that don't come from the sheet, which is the page's parent, get the ordinary
    // dialog handling.
    if (!header || header->hwndFrom != ::GetParent(Handle()))
        return CDialogWindow::OnNotify(wParam, lParam, result);
    switch (header->code) {
        // Returning -1 keeps the sheet from activating this page when OnSetActive refuses.
        case PSN_SETACTIVE:
            *result = OnSetActive() ? 0 : -1;
            return TRUE;
        // TRUE tells the sheet the page's data is not valid, so the page stays active.
        case PSN_KILLACTIVE:
            *result = OnKillActive() ? FALSE : TRUE;
            return TRUE;
        // PSNRET_INVALID_NOCHANGEPAGE keeps this page shown when OnApply refuses.
        case PSN_APPLY:
            *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
            return TRUE;
        case PSN_RESET:
            OnReset();
            return TRUE;
        default:
            return CDialogWindow::OnNotify(wParam, lParam, result);
    }
}

// Each description points back at its page object through lParam, where PageProc finds it. The
// descriptions vector must live until PropertySheetA returns, because the sheet runs modally and
// its result is returned as is.
INT_PTR CPropertySheetWindow::DoModal(UINT startPage) {
    std::vector<PROPSHEETPAGEA> descriptions(pages_.size());
    for (size_t i = 0; i < pages_.size(); ++i) {
        PROPSHEETPAGEA& d = descriptions[i];
        d.dwSize = sizeof d;
        d.hInstance = pages_[i]->Resources();
        d.pszTemplate = MAKEINTRESOURCEA(pages_[i]->TemplateId());
        d.pfnDlgProc = &CPropertyPageWindow::PageProc;
        d.lParam = reinterpret_cast<LPARAM>(pages_[i]);
    }
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hwndParent = parent_;
    header.pszCaption = caption_.c_str();
    header.nPages = static_cast<UINT>(descriptions.size());
    header.nStartPage = startPage;
    header.ppsp = descriptions.data();
    return PropertySheetA(&header);
}
