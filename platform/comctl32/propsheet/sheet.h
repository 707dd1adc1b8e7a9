// A property sheet window: its pages, the current one and what changed.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "comctl32/propsheet/pages.h"

namespace vyx::comctl32 {

struct Sheet {
    HWND window = nullptr, tab = nullptr;
    std::vector<std::shared_ptr<Page>> pages;
    int current = -1;
    int startPage = 0;
    bool modeless = false;
    bool done = false;      // OK or Cancel ended the sheet
    bool applied = false;   // an apply went through
    std::set<HWND> changed;  // pages that reported changes
    PFNPROPSHEETCALLBACK callback = nullptr;
    RECT pageArea{};  // where pages lie, in the sheet's client coordinates
    HIMAGELIST icons = nullptr;  // the pages' tab icons, made with the first
};

// The sheet's dialog procedure; WM_INITDIALOG's lParam is the Sheet, which
// the window keeps until it is destroyed.
INT_PTR CALLBACK SheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Ctrl+Tab and Ctrl+Shift+Tab turn to the next and previous page, round the
// end (the modal loop asks before the dialog manager).
bool SheetKeys(HWND sheet, const MSG& msg);

// Takes the sheet for the window that is about to be made with SheetProc.
void AdoptSheet(std::shared_ptr<Sheet> sheet);

}  // namespace vyx::comctl32
