// Single-line edit controls: typed characters replace the selection within
// the text limit (counted in bytes, as 8-bit text is stored), backspace
// deletes, and the parent hears EN_CHANGE and EN_MAXTEXT.
#include <algorithm>
#include <cctype>
#include <string>

#include "edit_state.h"
#include "machine/paths.h"

namespace vyx::user32::controls::edit {

// Reads through DefWindowProcA, so it gets the stored text without going back through EditProc.
// The buffer gets one extra byte for the terminator and is then cut to the count WM_GETTEXT
// reports. For "abc", 4 bytes are allocated and 3 are kept.
std::string Text(HWND edit) {
    std::string text(static_cast<size_t>(DefWindowProcA(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    text.resize(static_cast<size_t>(
        DefWindowProcA(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// Stores the selection in order but keeps the caret apart, so Anchor can later tell which end the
// caret sits at.
void Select(HWND edit, LONG_PTR anchor, LONG_PTR caret) {
    SetWindowLongA(edit, kSelStart, std::min(anchor, caret));
    SetWindowLongA(edit, kSelEnd, std::max(anchor, caret));
    SetWindowLongA(edit, kCaret, caret);
}

LONG_PTR Caret(HWND edit) { return GetWindowLongA(edit, kCaret); }

// The anchor is the selection end that is not the caret. When the selection is empty, both ends
// are equal and either one is returned.
LONG_PTR Anchor(HWND edit) {
    LONG_PTR start = GetWindowLongA(edit, kSelStart);
    return Caret(edit) == start ? GetWindowLongA(edit, kSelEnd) : start;
}

// Walks from the start of the text, stepping over lead and trail byte pairs, and returns the last
// character start before `at`. For "a", a two-byte character, then "b", with at=3: previous goes
// 0, then 1, and the loop stops at i=3, giving 1. With at=0 it gives 0.
size_t PreviousEdge(const std::string& text, size_t at) {
    UINT codePage = GetACP();
    size_t previous = 0;
    for (size_t i = 0; i < at && i < text.size();)
        previous = i, i += machine::IsLeadByte(codePage, static_cast<unsigned char>(text[i])) ? 2 : 1;
    return previous;
}

// Returns the first character edge after `at`, clamped to the text size. For the same text with
// at=1: i goes 0, 1, 3, so the result is 3. A lead byte at the very end would step past the size,
// and std::min pulls it back.
size_t NextEdge(const std::string& text, size_t at) {
    UINT codePage = GetACP();
    size_t i = 0;
    while (i <= at && i < text.size())
        i += machine::IsLeadByte(codePage, static_cast<unsigned char>(text[i])) ? 2 : 1;
    return std::min(i, text.size());
}

namespace {

// Windows 9x limits a single-line edit control to 0x7FFE characters; NT
// allows far more. The 9x figure is the default and the ceiling here.
constexpr LONG_PTR kMaxLimit = 0x7FFE;

}  // namespace

// Checks the length the text would have after the replacement, in bytes. For example, with a limit
// of 5, a 5-byte text, a 2-byte selection and a 1-byte insert, the result is 4, which is allowed.
// When the limit is exceeded, the text stays as it was and only EN_MAXTEXT is sent. The caret is
// placed after the new text is stored, so it falls within it.
bool Replace(HWND edit, const std::string& insert) {
    std::string text = Text(edit);
    size_t start = static_cast<size_t>(GetWindowLongA(edit, kSelStart));
    size_t end = static_cast<size_t>(GetWindowLongA(edit, kSelEnd));
    if (end > text.size()) end = text.size();
    if (start > end) start = end;
    size_t limit = static_cast<size_t>(GetWindowLongA(edit, kLimit));
    if (text.size() - (end - start) + insert.size() > limit) {
        Notify(edit, EN_MAXTEXT);
        return false;
    }
    text.replace(start, end - start, insert);
    DefWindowProcA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Changed(edit);
    Select(edit, LONG_PTR(start + insert.size()), LONG_PTR(start + insert.size()));
    Notify(edit, EN_CHANGE);
    return true;
}

namespace {

// Backspace: the selection, or the character before the caret (two bytes
// when it is a double-byte character).
void Backspace(HWND edit) {
    LONG_PTR start = GetWindowLongA(edit, kSelStart), end = GetWindowLongA(edit, kSelEnd);
    if (start == end) {
        if (start == 0) return;
        // With an empty selection, widens it back to the previous character edge so that Replace
        // deletes exactly that character.
        Select(edit, LONG_PTR(PreviousEdge(Text(edit), size_t(start))), end);
    }
    Replace(edit, "");
}

void Typed(HWND edit, unsigned char c) {
    LONG_PTR style = GetWindowLongA(edit, GWL_STYLE);
    if (style & ES_READONLY) return;
    if (c == VK_BACK) return Backspace(edit);
    // A lead byte arrives as its own WM_CHAR and is held here (zero means none held). The next
    // character is paired with it and inserted without the digit or case filters.
    if (LONG_PTR lead = GetWindowLongA(edit, kPendingLead)) {
        SetWindowLongA(edit, kPendingLead, 0);
        Replace(edit, std::string{static_cast<char>(lead), static_cast<char>(c)});
        return;
    }
    if (c < 0x20) return;  // Enter, Escape and Tab belong to the dialog
    if (machine::IsLeadByte(GetACP(), c)) {
        SetWindowLongA(edit, kPendingLead, c);
        return;
    }
    if ((style & ES_NUMBER) && !std::isdigit(c)) return;
    if (style & ES_UPPERCASE) c = static_cast<unsigned char>(std::toupper(c));
    if (style & ES_LOWERCASE) c = static_cast<unsigned char>(std::tolower(c));
    Replace(edit, std::string(1, static_cast<char>(c)));
}

LRESULT SetSelection(HWND edit, WPARAM wParam, LPARAM lParam) {
    LONG_PTR length = static_cast<LONG_PTR>(Text(edit).size());
    // Casting to int lets -1 arrive as a negative value. For a 4-byte text, (2,-1) becomes 2..4,
    // and (3,1) is swapped to 1..3 with the caret at 3.
    LONG_PTR start = static_cast<int>(wParam), end = static_cast<int>(lParam);
    if (start < 0) {
        start = end = GetWindowLongA(edit, kSelEnd);  // -1: no selection, caret stays
    }
    if (end < 0 || end > length) end = length;
    if (start > length) start = length;
    if (start > end) std::swap(start, end);
    Select(edit, start, end);
    return 0;
}

}  // namespace

}  // namespace vyx::user32::controls::edit

namespace vyx::user32::controls {

using namespace edit;

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT handled = 0;
    if (EditInput(edit, message, wParam, lParam, handled)) return handled;
    switch (message) {
        case WM_SETFONT:
        case WM_GETFONT:
            return FontMessage(edit, message, wParam, kFont);
        case WM_NCCREATE:
            // Sets the default limit before any creation text is stored.
            SetWindowLongA(edit, kLimit, kMaxLimit);
            return DefWindowProcA(edit, message, wParam, lParam);
        case WM_SETTEXT:
            DefWindowProcA(edit, message, wParam, lParam);
            Changed(edit);
            // Text set from outside puts the caret at the start and is reported as EN_CHANGE, just
            // like typing.
            Select(edit, 0, 0);
            Notify(edit, EN_CHANGE);
            return TRUE;
        case WM_CHAR:
            Typed(edit, static_cast<unsigned char>(wParam));
            return 0;
        case EM_SETSEL:
            return SetSelection(edit, wParam, lParam);
        case EM_GETSEL: {
            auto start = static_cast<DWORD>(GetWindowLongA(edit, kSelStart));
            auto end = static_cast<DWORD>(GetWindowLongA(edit, kSelEnd));
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
            // MAKELONG keeps only 16 bits of each end. The pointers receive the full values.
            return MAKELONG(start, end);
        }
        case EM_REPLACESEL:
            Replace(edit, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
            return 0;
        case EM_LIMITTEXT: {
            LONG_PTR limit = static_cast<LONG_PTR>(wParam);
            // A limit of zero, or one above the ceiling, becomes 0x7FFE.
            SetWindowLongA(edit, kLimit, limit == 0 || limit > kMaxLimit ? kMaxLimit : limit);
            return 0;
        }
        case WM_PAINT:
            PaintEdit(edit);
            return 0;
        case WM_ENABLE:
            // Repaints because PaintEdit picks its ground colour and grey text from WS_DISABLED.
            Changed(edit);
            return 0;
        case EM_GETLIMITTEXT:
            return GetWindowLongA(edit, kLimit);
        default:
            return DefWindowProcA(edit, message, wParam, lParam);
    }
}

}  // namespace vyx::user32::controls
