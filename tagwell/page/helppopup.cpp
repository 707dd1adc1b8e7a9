/*
 * Sizes, places, makes and draws the context-help popup. Create registers the window class when
 * needed, allocates the popup and publishes it through the holder only once its window exists.
 * PostNcDestroy clears that holder and deletes the object, so the popup ends when its window does.
 * The first application activation change after creation is ignored, and any later one destroys
 * the popup.
 */
#include "helppopup.h"

#include "handles.h"
#include "win32.h"

namespace {

constexpr const char* kClassName = "VyxSMHelpPopup";
constexpr int kLineWidth = 300;

// One class per background brush: the page makes its brush once.
BOOL RegisterPopupClass(HBRUSH brush) {
    WNDCLASSA wc{};
    // An already registered class is used as it stands, with the brush it was registered with.
    if (GetClassInfoA(GetModuleHandleA(nullptr), kClassName, &wc)) return TRUE;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = brush;
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
}

}  // namespace

HFONT HelpPopup::MessageFont() {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return nullptr;
    return CreateFontIndirectA(&metrics.lfMessageFont);
}

SIZE HelpPopup::SizeForText(SIZE extent) {
    // Text 650 pixels wide and 16 high gives 3 lines and a 310 by 88 popup; text exactly 300 wide
    // counts as one line and gets 310 by 26.
    int lines = (extent.cx + kLineWidth - 1) / kLineWidth;
    if (extent.cx < kLineWidth || lines < 2) return SIZE{extent.cx + 10, extent.cy + 10};
    return SIZE{kLineWidth + 10, lines * (extent.cy + 15) - 5};
}

RECT HelpPopup::PlaceAt(POINT mouse, SIZE size, const RECT& monitor) {
    int x = mouse.x, y = mouse.y;
    // Only the right and bottom edges are checked: at x 1800, a 310-wide popup on a monitor ending
    // at 1920 moves to 1605.
    if (x + size.cx >= monitor.right) x = monitor.right - size.cx - 5;
    if (y + size.cy >= monitor.bottom) y = monitor.bottom - size.cy - 5;
    return RECT{x, y, x + size.cx, y + size.cy};
}

HelpPopup* HelpPopup::Create(HWND owner, const RECT& place, HBRUSH brush, std::string text,
                             HelpPopup** holder) {
    if (!RegisterPopupClass(brush)) return nullptr;
    auto* popup = new HelpPopup(owner, std::move(text), holder);
    if (!popup->CreateEx(0, kClassName, "", WS_POPUP | WS_BORDER | WS_VISIBLE, place, owner, 0)) {
        delete popup;
        return nullptr;
    }
    *holder = popup;
    return popup;
}

BOOL HelpPopup::DrawHelpText() {
    HDC dc = GetDC(Handle());
    if (!dc) return FALSE;
    BOOL drawn = Paint(dc);
    ReleaseDC(Handle(), dc);
    return drawn;
}

BOOL HelpPopup::Paint(HDC dc) {
    RECT client;
    ::GetClientRect(Handle(), &client);
    UniqueBrush window(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
    FillRect(dc, &client, window.get());
    UniqueHandle<HFONT, DeleteObject> font(MessageFont());
    if (!font) return FALSE;
    // Declared after the font, so the selection is undone before the font is deleted.
    SelectedObject selected(dc, font.get());
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT text{client.left + 5, client.top + 5, client.right - 2, client.bottom};
    return DrawTextA(dc, m_text.c_str(), -1, &text, DT_WORDBREAK) != 0;
}

void HelpPopup::OnPaint() {
    CPaintDC dc(Handle());
    Paint(dc);
}

void HelpPopup::OnLButtonUp(UINT, POINT) { ::SendMessageA(m_owner, WM_LBUTTONUP, 0, 0); }

const CMessageMap* HelpPopup::MessageMap() const {
    static const CMessageMap map(CWindowBase::MessageMap(), {
        CMessageMap::Message(WM_ACTIVATEAPP, &HelpPopup::OnActivateApp),
    });
    return &map;
}

LRESULT HelpPopup::OnActivateApp(WPARAM, LPARAM) {
    if (m_fresh)
        m_fresh = 0;
    else
        DestroyWindow();
    return 0;
}

void HelpPopup::PostNcDestroy() {
    // Cleared only when the holder still names this popup, so a newer popup stored there is kept.
    if (*m_holder == this) *m_holder = nullptr;
    delete this;
}
