#include "adapter_sheet.h"

#include <string>
#include <vector>

#include "desk_ids.h"
#include "handlers.h"
#include "other_pages.h"

void ShowAdapterSheet(HWND owner, const DisplayDevice& device) {
    // The General page reads both texts from one block: description, 0, device.
    std::string facts = device.description + '\0' + device.name;
    std::vector<HPROPSHEETPAGE> pages;
    if (HPROPSHEETPAGE general =
            MakePage(IDD_GENERAL, PlainPageProc, reinterpret_cast<LPARAM>(facts.c_str())))
        pages.push_back(general);
    HandlerSet handlers;
    handlers.AddPages(device.driverKey, device.name, pages);
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPTITLE | PSH_NOAPPLYNOW;
    header.hwndParent = owner;
    header.hInstance = GetModuleHandleA("desk.cpl");
    header.pszCaption = device.description.c_str();
    header.nPages = UINT(pages.size());
    header.phpage = pages.data();
    PropertySheetA(&header);
    // `handlers` goes only now, with the sheet and its pages gone.
}
