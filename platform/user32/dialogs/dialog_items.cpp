// Shorthands for the controls of a dialog, by identifier.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kernel32/entry_guard.h"
#include "win32.h"

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) try {
    HWND control = GetDlgItem(dialog, id);
    // Returns whatever the control answers to WM_SETTEXT, or FALSE when no control has the
    // identifier.
    return control ? static_cast<BOOL>(SendMessageA(control, WM_SETTEXT, 0,
                                                    reinterpret_cast<LPARAM>(text)))
                   : FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferMax) try {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        // A missing control still leaves an empty string in any usable buffer.
        if (buffer && bufferMax > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(SendMessageA(control, WM_GETTEXT, static_cast<WPARAM>(bufferMax),
                                          reinterpret_cast<LPARAM>(buffer)));
} catch (...) {
    return vyx::kernel32::Failed(0u);
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) try {
    // With isSigned the bits are read as an int, so 0xFFFFFFFF is written as -1.
    std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemTextA(dialog, id, text.c_str());
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// Leading blanks are skipped; anything after the digits, or a value out of
// range, makes the translation fail.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) try {
    if (translated) *translated = FALSE;
    char text[64];
    // Text beyond 63 characters is cut off, and an empty or missing control reads as 0 with
    // translated left FALSE.
    if (!GetDlgItemTextA(dialog, id, text, sizeof text)) return 0;
    const char* p = text;
    while (*p == ' ') ++p;
    if (!isSigned && *p == '-') return 0;
    char* end = nullptr;
    long long value = std::strtoll(p, &end, 10);
    // No digits, or anything left after them, fails: "12a" stops at 'a'.
    if (end == p || *end) return 0;
    // Signed accepts -2147483648 to 2147483647 and unsigned accepts up to 4294967295, so
    // "3000000000" fails signed but passes unsigned.
    if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : value > UINT32_MAX) return 0;
    if (translated) *translated = TRUE;
    // A negative signed value comes back as its unsigned bit pattern, so -5 returns 0xFFFFFFFB.
    return static_cast<UINT>(value);
} catch (...) {
    return vyx::kernel32::Failed(0u);
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam,
                                   LPARAM lParam) try {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageA(control, message, wParam, lParam) : 0;
} catch (...) {
    return vyx::kernel32::Failed(LRESULT(0));
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) try {
    HWND control = GetDlgItem(dialog, id);
    if (!control) return FALSE;
    // The control's reply is ignored; any existing control yields TRUE.
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) try {
    // A missing control gives 0 through SendDlgItemMessageA, the same as unchecked.
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
} catch (...) {
    return vyx::kernel32::Failed(0u);
}
