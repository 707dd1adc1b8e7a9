// TranslateMessage: a key press becomes the character it types, posted as
// WM_CHAR (WM_SYSCHAR with Alt) after it. The keyboard is the US layout,
// with Shift and Caps Lock as the thread's key state shows them; a character
// typed as itself (VK_PACKET) arrives in the machine's ANSI code page, a
// double-byte character as two WM_CHAR, lead byte first, as Windows 9x sends
// it. F1 becomes WM_KEYF1, which DefWindowProcA answers with WM_HELP.
#include <cctype>
#include <string>

#include "kernel32/entry_guard.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

bool Down(int key) { return GetKeyState(key) & 0x8000; }

// The character of a key on the US layout, 0 when it types none.
char KeyCharacter(int key, bool shift, bool caps, bool control) {
    if (key >= 'A' && key <= 'Z') {
        if (control) return static_cast<char>(key - 'A' + 1);
        return static_cast<char>(shift != caps ? key : std::tolower(key));
    }
    if (control) return 0;
    if (key >= '0' && key <= '9') return shift ? ")!@#$%^&*("[key - '0'] : static_cast<char>(key);
    struct Oem {
        int key;
        char plain, shifted;
    };
    static const Oem oem[] = {{VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},  {VK_OEM_COMMA, ',', '<'},
                              {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
                              {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},
                              {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'}};
    for (const Oem& o : oem)
        if (o.key == key) return shift ? o.shifted : o.plain;
    switch (key) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return '\r';
        case VK_BACK: return '\b';
        case VK_TAB: return '\t';
        case VK_ESCAPE: return 0x1B;
        default: return 0;
    }
}

std::string Characters(const MSG& msg) {
    int key = LOWORD(msg.wParam);
    if (key == VK_PACKET) {
        WCHAR unit = static_cast<WCHAR>(HIWORD(msg.wParam));
        char bytes[4] = {};
        int n = WideCharToMultiByte(CP_ACP, 0, &unit, 1, bytes, sizeof bytes, nullptr, nullptr);
        return std::string(bytes, n > 0 ? static_cast<size_t>(n) : 0);
    }
    char c = KeyCharacter(key, Down(VK_SHIFT), GetKeyState(VK_CAPITAL) & 1, Down(VK_CONTROL) && !Down(VK_MENU));
    return c ? std::string(1, c) : std::string();
}

}  // namespace
}  // namespace vyx::user32

BOOL WINAPI TranslateMessage(const MSG* msg) try {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    if (msg->wParam == VK_F1 && msg->message == WM_KEYDOWN)
        return PostMessageA(msg->hwnd, WM_KEYF1, 0, 0);
    std::string typed = vyx::user32::Characters(*msg);
    if (typed.empty()) return FALSE;
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    for (unsigned char c : typed) PostMessageA(msg->hwnd, charMessage, c, msg->lParam);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
