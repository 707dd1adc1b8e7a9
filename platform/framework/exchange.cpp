/*
 * Moves values in one direction between a dialog's controls and variables: out of the controls
 * when saving, into them otherwise. Each method finds its control through Item. A missing control
 * marks the exchange failed, which UpdateData reports, and that value is skipped.
 */
#include "framework/exchange.h"

#include <vector>

#include "framework/window.h"

HWND CDataExchange::Item(int id) {
    HWND item = GetDlgItem(dialog_, id);
    if (!item) failed_ = true;
    return item;
}

void CDataExchange::Text(int id, std::string& value, int maxChars) {
    HWND item = Item(id);
    if (!item) return;
    if (!saving_) {
        // A maxChars of zero or less sets no limit.
        if (maxChars > 0) SendMessageA(item, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        SetWindowTextA(item, value.c_str());
        return;
    }
    // The buffer holds the current length plus the terminating null.
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(item)) + 1, '\0');
    GetWindowTextA(item, text.data(), static_cast<int>(text.size()));
    value = text.data();
}

void CDataExchange::Check(int id, int& value) {
    HWND item = Item(id);
    if (!item) return;
    if (saving_)
        value = static_cast<int>(SendMessageA(item, BM_GETCHECK, 0, 0));
    else
        SendMessageA(item, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void CDataExchange::Control(int id, CWindowBase& control) {
    HWND item = Item(id);
    // A control already bound to this item is left alone rather than subclassed twice.
    if (!item || control.Handle() == item) return;
    if (!control.SubclassWindow(item)) failed_ = true;
}
