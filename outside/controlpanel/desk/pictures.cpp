// A monitor icon is clicked as Windows clicks it: a button press on it (in
// its client area or, as other programs post it, its non-client area), then
// the release. It selects on the release and draws itself as a small screen
// with its number.
#include "pictures.h"

#include "win32.h"

namespace {

constexpr int kSelected = 0;  // extra slot: drawn as the selected monitor
constexpr int kPressed = 8;   // extra slot: a press awaits its release

void DrawScreen(HDC dc, const RECT& outer, COLORREF screen) {
    HBRUSH frame = CreateSolidBrush(RGB(64, 64, 64));
    HBRUSH inner = CreateSolidBrush(screen);
    FillRect(dc, &outer, frame);
    RECT glass{outer.left + 3, outer.top + 3, outer.right - 3, outer.bottom - 3};
    FillRect(dc, &glass, inner);
    DeleteObject(inner);
    DeleteObject(frame);
}

void PaintMonitor(HWND icon) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(icon, &ps);
    if (!dc) return;
    RECT r{};
    GetClientRect(icon, &r);
    bool selected = GetWindowLongA(icon, kSelected) != 0;
    if (selected) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    RECT screen{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    DrawScreen(dc, screen, GetSysColor(COLOR_BACKGROUND));
    char number[16] = "";
    GetWindowTextA(icon, number, sizeof number);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(dc, number, -1, &screen, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(icon, &ps);
}

LRESULT CALLBACK MonitorProc(HWND icon, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
            SetWindowLongA(icon, kPressed, 1);
            return 0;
        case WM_LBUTTONUP: {
            if (!SetWindowLongA(icon, kPressed, 0)) return 0;
            HWND page = GetParent(GetParent(icon));
            int id = GetDlgCtrlID(icon);
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, MONITOR_CHOSEN),
                         reinterpret_cast<LPARAM>(icon));
            return 0;
        }
        case MONITOR_SETSELECTED:
            SetWindowLongA(icon, kSelected, wParam ? 1 : 0);
            InvalidateRect(icon, nullptr, TRUE);
            return 0;
        case WM_PAINT:
            PaintMonitor(icon);
            return 0;
        default:
            return DefWindowProcA(icon, message, wParam, lParam);
    }
}

// The previews show the desktop on a small screen.
LRESULT CALLBACK PreviewProc(HWND preview, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(preview, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(preview, &ps);
    if (!dc) return 0;
    RECT r{};
    GetClientRect(preview, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    int w = r.right * 3 / 4, h = r.bottom * 3 / 4;
    RECT screen{(r.right - w) / 2, 2, (r.right + w) / 2, 2 + h};
    DrawScreen(dc, screen, GetSysColor(COLOR_BACKGROUND));
    RECT foot{r.right / 2 - w / 6, screen.bottom, r.right / 2 + w / 6, screen.bottom + 6};
    DrawEdge(dc, &foot, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    EndPaint(preview, &ps);
    return 0;
}

void Register(HINSTANCE instance, const char* name, WNDPROC proc, int extra) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    wc.cbWndExtra = extra;
    RegisterClassA(&wc);
}

}  // namespace

void RegisterPictureClasses(HINSTANCE instance) {
    WNDCLASSA existing{};
    if (GetClassInfoA(instance, "Monitor32", &existing)) return;
    Register(instance, "Monitor32", MonitorProc, 16);
    Register(instance, "BackgroundPreview", PreviewProc, 0);
    Register(instance, "BackgroundPreview2", PreviewProc, 0);
}
