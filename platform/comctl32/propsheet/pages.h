// Property-sheet pages of this process behind their machine-wide handles.
// A page is released (its PSPCB_RELEASE callback runs) exactly once: when
// the caller destroys it, or when the sheet that holds it goes away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "user32/dialogs/dialog_internal.h"
#include "win32.h"

namespace vyx::comctl32 {

struct Page {
    uint32_t handle = 0;
    std::vector<BYTE> description;  // the caller's record, extra bytes included
    HWND window = nullptr;          // made when the page is first shown
    bool createAsked = false;       // PSPCB_CREATE has run
    bool released = false;          // PSPCB_RELEASE has run

    PROPSHEETPAGEA& Desc() { return *reinterpret_cast<PROPSHEETPAGEA*>(description.data()); }
};

// The page of a handle in this process, or null.
std::shared_ptr<Page> FindPage(HPROPSHEETPAGE handle);
HPROPSHEETPAGE HandleOf(const Page& page);

// Destroys the page's window, runs its release callback and forgets it.
void ReleasePage(const std::shared_ptr<Page>& page);

// Makes the page's window as a hidden child of the sheet, asking the
// page's callback first. False when the callback or the template refuses.
bool CreatePageWindow(Page& page, HWND sheet);

// The page's dialog template (and its resource number, 0 in memory).
bool PageTemplate(Page& page, user32::DialogTemplate& t, int* id = nullptr);

// The tab title of a page: its own title, else its template's caption.
std::string PageTitle(Page& page);

// Adds the page's small icon (PSP_USEHICON, PSP_USEICONID) to `list`, made
// on first use; the icon's index, or -1 when the page shows none.
int AddPageIcon(Page& page, HIMAGELIST& list);

}  // namespace vyx::comctl32
