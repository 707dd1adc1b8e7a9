// Desk Look: a window with a menu bar and a message box, drawn in the
// desktop's current metrics, so that a person (or a screenshot) sees what the
// caption, menu and message fonts look like. The window lists the metrics;
// the box comes up once the window shows, and the program ends when the box
// is answered.
#include <cstdio>
#include <string>

#include "win32.h"

namespace {

// A private message in the application range. main posts it after the window has painted, so the
// box comes up over a visible window.
constexpr UINT kShowBox = WM_APP + 1;

// snprintf cuts the line at 127 characters and always terminates it.
std::string Describe(const char* what, const LOGFONTA& font) {
    char line[128];
    std::snprintf(line, sizeof line, "%s: %s, height %ld, weight %ld", what, font.lfFaceName,
                  static_cast<long>(font.lfHeight), static_cast<long>(font.lfWeight));
    return line;
}

// Both SystemParametersInfoA queries need cbSize set to the structure's size before the call. The
// three sizes and four fonts are joined with newlines for DrawTextA.
std::string MetricsText() {
    NONCLIENTMETRICSA n{};
    n.cbSize = sizeof n;
    ICONMETRICSA icons{};
    icons.cbSize = sizeof icons;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof n, &n, 0);
    SystemParametersInfoA(SPI_GETICONMETRICS, sizeof icons, &icons, 0);
    char sizes[128];
    std::snprintf(sizes, sizeof sizes, "Caption %d, small caption %d, menu %d pixels",
                  n.iCaptionHeight, n.iSmCaptionHeight, n.iMenuHeight);
    return std::string(sizes) + "\n" + Describe("Caption font", n.lfCaptionFont) + "\n" +
           Describe("Menu font", n.lfMenuFont) + "\n" + Describe("Message font", n.lfMessageFont) +
           "\n" + Describe("Icon font", icons.lfFont);
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    NONCLIENTMETRICSA n{};
    n.cbSize = sizeof n;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof n, &n, 0);
    // The text is drawn in the desktop's message font. The old font is put back before
    // DeleteObject, so the font is not deleted while it is still selected.
    HFONT font = CreateFontIndirectA(&n.lfMessageFont);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r;
    GetClientRect(window, &r);
    // Leaves a margin of 8 pixels on every side.
    InflateRect(&r, -8, -8);
    SetBkMode(dc, TRANSPARENT);
    std::string text = MetricsText();
    // DT_WORDBREAK wraps long lines and keeps the newlines between metrics.
    DrawTextA(dc, text.c_str(), -1, &r, DT_LEFT | DT_WORDBREAK);
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(window, &ps);
}

LRESULT CALLBACK LookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    // MessageBoxA returns only when the box is answered. The window is then destroyed, its
    // WM_DESTROY posts WM_QUIT, and the loop in main ends.
    case kShowBox:
        MessageBoxA(window, "The message font of this desktop.", "Message Font",
                    MB_OK | MB_ICONINFORMATION);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Four menus, each holding only a Close item with id 1. LookProc has no WM_COMMAND case, so
// choosing that item goes to DefWindowProcA.
HMENU MakeMenu() {
    HMENU bar = CreateMenu();
    for (const char* title : {"&File", "&Edit", "&View", "&Help"}) {
        HMENU popup = CreatePopupMenu();
        AppendMenuA(popup, MF_STRING, 1, "&Close");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title);
    }
    return bar;
}

}  // namespace

int main() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = LookProc;
    // A system color index plus one, given as a brush, paints the background in that system color.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "DeskLook";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "Desk Look", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  40, 40, 460, 240, nullptr, MakeMenu(), nullptr, nullptr);
    if (!window) return 1;
    // UpdateWindow sends WM_PAINT at once, so the metrics are painted before kShowBox is taken
    // from the queue.
    UpdateWindow(window);
    PostMessageA(window, kShowBox, 0, 0);
    // The loop ends when GetMessageA takes the WM_QUIT posted from WM_DESTROY. Messages are
    // dispatched without TranslateMessage.
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
    return 0;
}
