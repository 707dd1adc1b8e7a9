/*
 * Fills the Display pages with fixed sample entries when each dialog starts, and builds page
 * handles from the module's templates. The one procedure serves every template: it sends its fill
 * messages to the ids of all the pages, and only the adapter sheet's General page passes text
 * through lParam.
 */
#include "other_pages.h"

#include <initializer_list>

#include "desk_ids.h"

namespace {

// Sends one message per string, in the order given; for the list and combo boxes here that appends
// each entry.
void AddItems(HWND page, int id, UINT message, std::initializer_list<const char*> items) {
    for (const char* item : items)
        SendDlgItemMessageA(page, id, message, 0, reinterpret_cast<LPARAM>(item));
}

void FillBackground(HWND page) {
    AddItems(page, IDC_PATTERNS, LB_ADDSTRING, {"(None)", "Boxes", "Diamonds", "Weave"});
    AddItems(page, IDC_WALLPAPERS, LB_ADDSTRING, {"(None)", "Clouds", "Setup", "Tiles"});
    HWND list = GetDlgItem(page, IDC_WALLPAPERS);
    char className[32] = "";
    GetClassNameA(list, className, sizeof className);
    // Only the list-view template (Me, 2000) continues; there the wallpaper names are added again
    // as list-view rows.
    if (lstrcmpiA(className, "SysListView32") != 0) return;
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 200;
    // The list view gets a single 200-pixel column to hold the names.
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    int row = 0;
    for (const char* name : {"(None)", "Clouds", "Setup", "Tiles"}) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        // The rows are inserted at 0, 1, 2, 3, which keeps the order of the list.
        item.iItem = row++;
        item.pszText = const_cast<char*>(name);
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void FillAdapter(HWND page, const char* description, const char* device) {
    SetDlgItemTextA(page, IDC_ADAPTER_NAME, description);
    SetDlgItemTextA(page, IDC_ADAPTER_DEVICE, device);
}

}  // namespace

// lParam of a General page: the adapter's description and device name,
// separated by a zero.
INT_PTR CALLBACK PlainPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    // At WM_INITDIALOG, lParam points to the page description, whose own lParam is the value given
    // to MakePage.
    auto* description = reinterpret_cast<PROPSHEETPAGEA*>(lParam);
    FillBackground(page);
    AddItems(page, 1301, CB_ADDSTRING, {"(None)", "Blank Screen", "Flying Windows"});
    // The first entry, "(None)", is shown as the current choice; the same is done for the second
    // list.
    SendDlgItemMessageA(page, 1301, CB_SETCURSEL, 0, 0);
    AddItems(page, 1400, CB_ADDSTRING, {"Windows Standard", "High Contrast Black"});
    SendDlgItemMessageA(page, 1400, CB_SETCURSEL, 0, 0);
    // Pages made with the default lParam of 0 skip this. For "Adapter\0\\.\DISPLAY1", the device
    // text starts one past the description's terminating zero.
    if (const char* text = reinterpret_cast<const char*>(description->lParam))
        FillAdapter(page, text, text + lstrlenA(text) + 1);
    return TRUE;
}

HPROPSHEETPAGE MakePage(int id, DLGPROC proc, LPARAM lParam) {
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.hInstance = GetModuleHandleA("desk.cpl");
    page.pszTemplate = MAKEINTRESOURCEA(id);
    page.pfnDlgProc = proc;
    page.lParam = lParam;
    // A null handle comes back when creation fails, and the callers drop it from their page lists.
    return CreatePropertySheetPageA(&page);
}
