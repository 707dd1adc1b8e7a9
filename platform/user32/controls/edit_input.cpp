// A person at an edit control: a press places the caret at the nearest
// character edge and takes the focus, dragging selects, a double click
// selects everything; Left, Right, Home and End move the caret (with Shift
// they stretch the selection from its anchor), Delete removes the selection
// or the character after the caret.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "edit_state.h"
#include "user32/painting/label_text.h"
#include "win32.h"

namespace vyx::user32::controls::edit {
namespace {

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// The character edge nearest to x (client coordinates): the text starts one
// pixel in, as it is painted.
LONG_PTR EdgeAt(HWND edit, int x) {
    std::string text = Text(edit);
    if (text.empty()) return 0;
    HDC dc = GetDC(edit);
    UseFontOf(edit, dc);
    std::vector<int> ends(text.size());
    SIZE size{};
    GetTextExtentExPointA(dc, text.c_str(), static_cast<int>(text.size()), 0, nullptr, ends.data(), &size);
    ReleaseDC(edit, dc);
    x -= 1;
    LONG_PTR best = 0;
    int bestDistance = std::abs(x);
    for (size_t i = NextEdge(text, 0); i <= text.size(); i = NextEdge(text, i)) {
        int distance = std::abs(ends[i - 1] - x);
        if (distance < bestDistance) best = static_cast<LONG_PTR>(i), bestDistance = distance;
        if (i == text.size()) break;
    }
    return best;
}

void MoveCaret(HWND edit, LONG_PTR to, bool stretch) {
    Select(edit, stretch ? Anchor(edit) : to, to);
    Changed(edit);
}

void Key(HWND edit, WPARAM key) {
    std::string text = Text(edit);
    auto caret = static_cast<size_t>(std::min<LONG_PTR>(Caret(edit), static_cast<LONG_PTR>(text.size())));
    switch (key) {
        case VK_LEFT: MoveCaret(edit, LONG_PTR(PreviousEdge(text, caret)), ShiftDown()); break;
        case VK_RIGHT: MoveCaret(edit, LONG_PTR(NextEdge(text, caret)), ShiftDown()); break;
        case VK_HOME: MoveCaret(edit, 0, ShiftDown()); break;
        case VK_END: MoveCaret(edit, LONG_PTR(text.size()), ShiftDown()); break;
        case VK_DELETE:
            if (GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) break;
            if (GetWindowLongA(edit, kSelStart) == GetWindowLongA(edit, kSelEnd))
                Select(edit, LONG_PTR(caret), LONG_PTR(NextEdge(text, caret)));
            Replace(edit, "");
            break;
        default: break;
    }
}

void Press(HWND edit, LPARAM at) {
    if (GetFocus() != edit) SetFocus(edit);
    SetCapture(edit);
    MoveCaret(edit, EdgeAt(edit, static_cast<short>(LOWORD(at))), ShiftDown());
}

}  // namespace

bool EditInput(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_LBUTTONDOWN: Press(edit, lParam); return true;
        case WM_MOUSEMOVE:
            if (GetCapture() == edit) MoveCaret(edit, EdgeAt(edit, static_cast<short>(LOWORD(lParam))), true);
            return true;
        case WM_LBUTTONUP:
            if (GetCapture() == edit) ReleaseCapture();
            return true;
        case WM_LBUTTONDBLCLK:
            Select(edit, 0, static_cast<LONG_PTR>(Text(edit).size()));
            Changed(edit);
            return true;
        case WM_KEYDOWN: Key(edit, wParam); return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Changed(edit);  // the caret and the selection show only with the focus
            return true;
        case WM_GETDLGCODE:
            result = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            if (GetWindowLongA(edit, GWL_STYLE) & ES_MULTILINE) result |= DLGC_WANTALLKEYS;
            return true;
        default: return false;
    }
}

}  // namespace vyx::user32::controls::edit
