// Page handles, the page callbacks and the page windows.
#include "comctl32/propsheet/pages.h"

#include <cstring>
#include <map>
#include <mutex>

#include "comctl32/propsheet/page_handles.h"
#include "kernel32/entry_guard.h"
#include "user32/resources/resources_internal.h"

namespace vyx::comctl32 {
namespace {

// Pages of this process by handle number; the mutex guards the map, while each Page's own fields
// are used without it.
struct PageTable {
    std::mutex mutex;
    std::map<uint32_t, std::shared_ptr<Page>> pages;
};

// The table is created once and never deleted, so it stays usable while static objects are being
// destroyed at exit.
PageTable& Pages() {
    static PageTable* table = new PageTable;
    return *table;
}

// The handle's pointer value is the page number itself; only its low 32 bits are kept, matching
// the uint32_t keys.
uint32_t Number(HPROPSHEETPAGE handle) {
    return static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(handle));
}

// Without PSP_USECALLBACK or a callback pointer this answers 1, so PSPCB_CREATE then lets the
// window be made; the callback always gets a null window and the page's own copy of the record.
UINT Callback(Page& page, UINT message) {
    PROPSHEETPAGEA& d = page.Desc();
    if (!(d.dwFlags & PSP_USECALLBACK) || !d.pfnCallback) return 1;
    return d.pfnCallback(nullptr, message, &d);
}

}  // namespace

bool PageTemplate(Page& page, user32::DialogTemplate& t, int* id) {
    PROPSHEETPAGEA& d = page.Desc();
    if (id) *id = 0;
    if (d.dwFlags & PSP_DLGINDIRECT) {
        // A template in memory has no size of its own; it ends where its items do.
        return d.pResource && user32::ParseDialogTemplate(reinterpret_cast<const BYTE*>(d.pResource),
                                                          SIZE_MAX / 2, t);
    }
    // Resource type 5 is the dialog type; a nonzero answer from FindModuleResource means the
    // template was not found.
    std::optional<WORD> wanted = user32::ResourceId(d.pszTemplate);
    user32::FoundResource found;
    if (!wanted || user32::FindModuleResource(d.hInstance, 5, *wanted, found)) return false;
    if (id) *id = *wanted;
    return user32::ParseDialogTemplate(found.data, found.size, t);
}

// The shared_ptr copy keeps the page alive even if another thread releases and erases it
// meanwhile.
std::shared_ptr<Page> FindPage(HPROPSHEETPAGE handle) {
    PageTable& t = Pages();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.pages.find(Number(handle));
    return it == t.pages.end() ? nullptr : it->second;
}

HPROPSHEETPAGE HandleOf(const Page& page) {
    return reinterpret_cast<HPROPSHEETPAGE>(static_cast<UINT_PTR>(page.handle));
}

// The released flag is set under the mutex, so a second call (caller and sheet both releasing)
// returns at once; the window and callback work runs after the lock is dropped, so the callback
// may call back into the table.
void ReleasePage(const std::shared_ptr<Page>& page) {
    {
        PageTable& t = Pages();
        std::lock_guard<std::mutex> guard(t.mutex);
        if (page->released) return;
        page->released = true;
        t.pages.erase(page->handle);
    }
    if (page->window && IsWindow(page->window)) DestroyWindow(page->window);
    page->window = nullptr;
    Callback(*page, PSPCB_RELEASE);
}

// PSPCB_CREATE is asked at most once per page, even when the window is made again later.
bool CreatePageWindow(Page& page, HWND sheet) {
    if (!page.createAsked) {
        page.createAsked = true;
        if (!Callback(page, PSPCB_CREATE)) return false;
    }
    user32::DialogTemplate t;
    int id = 0;
    if (!PageTemplate(page, t, &id)) return false;
    // A page is a control-like child of the sheet whatever its template says;
    // page templates are written disabled, and the sheet enables the page (a
    // disabled page would pass the mouse over its controls).
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE |
                           WS_DISABLED | DS_MODALFRAME)) |
              WS_CHILD | DS_CONTROL;
    // The sheet moves the page into its page area after creation, so the template's own position
    // is dropped.
    t.x = t.y = 0;
    PROPSHEETPAGEA& d = page.Desc();
    page.window = user32::CreateDialogFrom(d.hInstance, t, id, sheet, d.pfnDlgProc,
                                           reinterpret_cast<LPARAM>(&d), false);
    return page.window != nullptr;
}

// A numeric title is loaded from the page's module into 256 bytes; a missing string gives an empty
// title.
std::string PageTitle(Page& page) {
    PROPSHEETPAGEA& d = page.Desc();
    if ((d.dwFlags & PSP_USETITLE) && d.pszTitle) {
        if (!IS_INTRESOURCE(d.pszTitle)) return d.pszTitle;
        char text[256] = "";
        LoadStringA(d.hInstance, static_cast<UINT>(reinterpret_cast<UINT_PTR>(d.pszTitle)), text,
                    sizeof text);
        return text;
    }
    user32::DialogTemplate t;
    return PageTemplate(page, t) ? t.caption : std::string();
}

// ImageList_ReplaceIcon with -1 appends a copy, so an icon loaded here is destroyed afterwards,
// while the caller's own hIcon is left alone.
int AddPageIcon(Page& page, HIMAGELIST& list) {
    PROPSHEETPAGEA& d = page.Desc();
    HICON icon = nullptr;
    bool loaded = false;
    if ((d.dwFlags & PSP_USEHICON) && d.hIcon) {
        icon = d.hIcon;
    } else if ((d.dwFlags & PSP_USEICONID) && d.pszIcon) {
        icon = static_cast<HICON>(LoadImageA(d.hInstance, d.pszIcon, IMAGE_ICON, 16, 16, 0));
        loaded = icon != nullptr;
    }
    if (!icon) return -1;
    // The list is made on the first page with an icon; if it cannot be made, the page gets -1.
    if (!list) list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    int index = list ? ImageList_ReplaceIcon(list, -1, icon) : -1;
    if (loaded) DestroyIcon(icon);
    return index;
}

}  // namespace vyx::comctl32

namespace comctl32 = vyx::comctl32;

// Records shorter than the first version's size are refused.
HPROPSHEETPAGE WINAPI CreatePropertySheetPageA(LPCPROPSHEETPAGEA description) try {
    if (!description || description->dwSize < PROPSHEETPAGEA_V1_SIZE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto page = std::make_shared<comctl32::Page>();
    // The page keeps the caller's whole record: what follows the fields is
    // the caller's own and comes back with WM_INITDIALOG.
    size_t size = std::max<size_t>(description->dwSize, sizeof(PROPSHEETPAGEA));
    // The buffer is zero-padded to at least a full PROPSHEETPAGEA, so Desc() can read every field
    // even from a shorter record; e.g. a first-version record of dwSize bytes leaves the later
    // fields zero.
    page->description.assign(size, 0);
    std::memcpy(page->description.data(), description, description->dwSize);
    // A 0 handle means the machine-wide counter could not be stored, and the page is dropped.
    page->handle = comctl32::NextPageHandle();
    if (!page->handle) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    comctl32::PageTable& t = comctl32::Pages();
    std::lock_guard<std::mutex> guard(t.mutex);
    // The page is findable by FindPage only from here on.
    t.pages[page->handle] = page;
    return comctl32::HandleOf(*page);
} catch (...) {
    // Any exception thrown above becomes a null handle through Failed.
    return vyx::kernel32::Failed(HPROPSHEETPAGE(nullptr));
}

BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE handle) try {
    // After a release the page is gone from the table, so destroying the same handle twice fails
    // with ERROR_INVALID_HANDLE.
    std::shared_ptr<comctl32::Page> page = comctl32::FindPage(handle);
    if (!page) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    comctl32::ReleasePage(page);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
