// PropertySheetA: builds the sheet's dialog around its largest page and
// runs it, modally through the dialog manager's loop (so the UI driver can
// press its buttons) or modelessly.
#include <algorithm>

#include "comctl32/classes.h"
#include "comctl32/propsheet/sheet.h"
#include "kernel32/entry_guard.h"
#include "user32/dialogs/dialog_internal.h"
#include "user32/resources/resources_internal.h"

namespace vyx::comctl32 {
namespace {

// Dialog units of the sheet's frame around the page area.
constexpr short kMargin = 4, kTabsHeight = 14, kButtonWidth = 50, kButtonHeight = 14;

// The sheet's frame template in this library's resources: it gives the font
// of every sheet, and of pages that take the sheet's font.
constexpr WORD kSheetTemplate = 1006;

void SetSheetFont(user32::DialogTemplate& t) {
    user32::FoundResource found;
    user32::DialogTemplate frame;
    if (user32::FindModuleResource(GetModuleHandleA("comctl32.dll"), 5, kSheetTemplate, found) ||
        !user32::ParseDialogTemplate(found.data, found.size, frame) ||
        !(frame.style & DS_SETFONT))
        return;
    t.style |= DS_SETFONT;
    t.pointSize = frame.pointSize;
    t.face = frame.face;
}

std::string Caption(const PROPSHEETHEADERA& h) {
    std::string caption;
    if (h.pszCaption && IS_INTRESOURCE(h.pszCaption)) {
        char text[256] = "";
        LoadStringA(h.hInstance, static_cast<UINT>(reinterpret_cast<UINT_PTR>(h.pszCaption)), text,
                    sizeof text);
        caption = text;
    } else if (h.pszCaption) {
        caption = h.pszCaption;
    }
    return (h.dwFlags & PSH_PROPTITLE) ? caption + " Properties" : caption;
}

bool CollectPages(const PROPSHEETHEADERA& h, Sheet& s) {
    for (UINT i = 0; i < h.nPages; ++i) {
        HPROPSHEETPAGE handle = nullptr;
        if (h.dwFlags & PSH_PROPSHEETPAGE) {
            const BYTE* at = reinterpret_cast<const BYTE*>(h.ppsp);
            for (UINT k = 0; k < i; ++k)
                at += reinterpret_cast<LPCPROPSHEETPAGEA>(at)->dwSize;
            handle = CreatePropertySheetPageA(reinterpret_cast<LPCPROPSHEETPAGEA>(at));
        } else {
            handle = h.phpage ? h.phpage[i] : nullptr;
        }
        std::shared_ptr<Page> page = FindPage(handle);
        if (!page) return false;
        s.pages.push_back(page);
    }
    return !s.pages.empty();
}

// The largest page template, in dialog units of the sheet's font.
SIZE LargestPage(Sheet& s) {
    SIZE largest{212, 188};
    for (const auto& page : s.pages) {
        user32::DialogTemplate t;
        if (!PageTemplate(*page, t)) continue;
        largest.cx = std::max<LONG>(largest.cx, t.cx);
        largest.cy = std::max<LONG>(largest.cy, t.cy);
    }
    return largest;
}

user32::DialogItem Item(const char* cls, const char* text, WORD id, DWORD style, short x, short y,
                        short cx, short cy) {
    user32::DialogItem item;
    item.className = cls;
    item.text = text;
    item.id = id;
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x, item.y = y, item.cx = cx, item.cy = cy;
    return item;
}

user32::DialogTemplate SheetTemplate(const PROPSHEETHEADERA& h, SIZE page) {
    user32::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | DS_CENTER;
    t.exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    t.caption = Caption(h);
    SetSheetFont(t);
    short w = static_cast<short>(page.cx + 4 * kMargin);
    short buttonsY = static_cast<short>(kTabsHeight + page.cy + 4 * kMargin);
    t.cx = w;
    t.cy = static_cast<short>(buttonsY + kButtonHeight + kMargin);
    t.items.push_back(Item(WC_TABCONTROLA, "", ID_SHEET_TABS, WS_TABSTOP, kMargin, kMargin,
                           static_cast<short>(page.cx + 2 * kMargin),
                           static_cast<short>(kTabsHeight + page.cy + 2 * kMargin)));
    struct Button { const char* text; WORD id; DWORD style; } buttons[] = {
        {"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP},
        {"Cancel", IDCANCEL, WS_TABSTOP},
        {"&Apply", ID_APPLY_NOW, WS_TABSTOP | WS_DISABLED},
        {"Help", IDHELP, WS_TABSTOP}};
    // The shown buttons line up at the right, as on Windows; Apply and Help
    // are there only when asked for, but their controls stay (programs look
    // the sheet up by them).
    bool shown[] = {true, true, !(h.dwFlags & PSH_NOAPPLYNOW), (h.dwFlags & PSH_HASHELP) != 0};
    short x[4] = {};
    for (int i = 3, right = w - kMargin; i >= 0; --i) {
        x[i] = static_cast<short>(right - kButtonWidth);
        if (shown[i]) right = x[i] - kMargin;
    }
    for (int i = 0; i < 4; ++i) {
        const Button& b = buttons[i];
        user32::DialogItem item = Item("Button", b.text, b.id, b.style, x[i], buttonsY, kButtonWidth,
                                       kButtonHeight);
        if (!shown[i]) item.style &= ~WS_VISIBLE;
        t.items.push_back(item);
    }
    return t;
}

}  // namespace
}  // namespace vyx::comctl32

namespace comctl32 = vyx::comctl32;

INT_PTR WINAPI PropertySheetA(LPCPROPSHEETHEADERA header) try {
    if (!header || header->dwSize < sizeof(PROPSHEETHEADERA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    bool modeless = header->dwFlags & PSH_MODELESS;
    comctl32::RegisterControlClasses();
    auto sheet = std::make_shared<comctl32::Sheet>();
    sheet->modeless = modeless;
    sheet->startPage = static_cast<int>(header->nStartPage);
    if (header->dwFlags & PSH_USECALLBACK) sheet->callback = header->pfnCallback;
    if (!comctl32::CollectPages(*header, *sheet)) {
        for (const auto& page : sheet->pages) comctl32::ReleasePage(page);
        SetLastError(ERROR_INVALID_PARAMETER);
        return modeless ? 0 : -1;
    }
    SIZE page = comctl32::LargestPage(*sheet);
    vyx::user32::DialogTemplate t = comctl32::SheetTemplate(*header, page);
    // The first page is made inside the dialog's creation, so the page area
    // comes from the sheet font's base units beforehand.
    int baseX = 0, baseY = 0;
    vyx::user32::BaseUnitsForFont(t.pointSize, t.face, baseX, baseY);
    sheet->pageArea = RECT{MulDiv(2 * comctl32::kMargin, baseX, 4),
                           MulDiv(comctl32::kTabsHeight + 2 * comctl32::kMargin, baseY, 8),
                           MulDiv(2 * comctl32::kMargin + page.cx, baseX, 4),
                           MulDiv(comctl32::kTabsHeight + 2 * comctl32::kMargin + page.cy, baseY, 8)};
    std::vector<std::shared_ptr<comctl32::Page>> pages = sheet->pages;
    comctl32::AdoptSheet(sheet);
    HWND window = vyx::user32::CreateDialogFrom(header->hInstance, t, 0, header->hwndParent,
                                                comctl32::SheetProc, 0, false);
    if (!window) {
        for (const auto& p : pages) comctl32::ReleasePage(p);
        return modeless ? 0 : -1;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    if (modeless) return reinterpret_cast<INT_PTR>(window);
    vyx::user32::ui::Modal modal;
    modal.window = window;
    modal.caption = t.caption;
    modal.ownKeys = comctl32::SheetKeys;
    return vyx::user32::RunModalDialog(window, header->hwndParent, modal);
} catch (...) {
    return vyx::kernel32::Failed(INT_PTR(-1));
}
