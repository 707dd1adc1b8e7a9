// The machine's input queue: SendInput and the older mouse_event and
// keybd_event move the cursor and change the keys machine-wide, then route
// each event at once to the thread it is for: a mouse event to the window
// that captured the mouse or else the one under the cursor, a key event to
// the thread of the foreground window. The state and the routing share the
// window table's lock, so events from several processes keep one order per
// target and never see a half-made state.
#include <algorithm>

#include "input_internal.h"
#include "kernel32/entry_guard.h"
#include "user32/messages/message_queue.h"
#include "user32/messages/transport.h"
#include "user32/windows/window_store.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

constexpr uint8_t kDown = 0x80, kToggled = 0x01;

POINT Clamped(int x, int y) {
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    return POINT{std::clamp(x, 0, std::max(cx - 1, 0)), std::clamp(y, 0, std::max(cy - 1, 0))};
}

WPARAM MouseKeys(const InputRecord& in) {
    WPARAM keys = 0;
    if (in.keys[VK_LBUTTON] & kDown) keys |= MK_LBUTTON;
    if (in.keys[VK_RBUTTON] & kDown) keys |= MK_RBUTTON;
    if (in.keys[VK_SHIFT] & kDown) keys |= MK_SHIFT;
    if (in.keys[VK_CONTROL] & kDown) keys |= MK_CONTROL;
    return keys;
}

void SetKey(InputRecord& in, int key, bool down) {
    uint8_t& k = in.keys[key];
    if (down && !(k & kDown)) k ^= kToggled;
    k = static_cast<uint8_t>(down ? (k | kDown) : (k & ~kDown));
}

// The left and right keys count as the plain key too (GetAsyncKeyState(VK_SHIFT)).
int PlainKey(int key) {
    switch (key) {
        case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
        case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
        case VK_LMENU: case VK_RMENU: return VK_MENU;
        default: return key;
    }
}

// One mouse event: the cursor moves, a button changes, and the event goes to
// its window. A button press and release are events of their own.
void MouseEvent(UINT message, POINT at) {
    MSG event{nullptr, message, 0, 0, GetTickCount(), at};
    {
        StoreLock s;
        InputRecord& in = s.Input();
        in.cursorX = at.x;
        in.cursorY = at.y;
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) SetKey(in, VK_LBUTTON, message == WM_LBUTTONDOWN);
        if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) SetKey(in, VK_RBUTTON, message == WM_RBUTTONDOWN);
        event.wParam = MouseKeys(in);
        if (WindowRecord* capture = s.Find(in.capture)) event.hwnd = ToHwnd(capture->handle);
    }
    if (!event.hwnd) event.hwnd = WindowAtPoint(at);
    event.lParam = MAKELPARAM(at.x, at.y);
    if (event.hwnd) DeliverInput(event);
}

void Mouse(const MOUSEINPUT& mi) {
    POINT at;
    GetCursorPos(&at);
    if (mi.dwFlags & MOUSEEVENTF_MOVE) {
        if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
            // 0..65535 spans the screen, as the platform scales it.
            long long cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
            at = Clamped(static_cast<int>(mi.dx * cx / 65536), static_cast<int>(mi.dy * cy / 65536));
        } else {
            at = Clamped(at.x + mi.dx, at.y + mi.dy);
        }
        MouseEvent(WM_MOUSEMOVE, at);
    }
    if (mi.dwFlags & MOUSEEVENTF_LEFTDOWN) MouseEvent(WM_LBUTTONDOWN, at);
    if (mi.dwFlags & MOUSEEVENTF_LEFTUP) MouseEvent(WM_LBUTTONUP, at);
    if (mi.dwFlags & MOUSEEVENTF_RIGHTDOWN) MouseEvent(WM_RBUTTONDOWN, at);
    if (mi.dwFlags & MOUSEEVENTF_RIGHTUP) MouseEvent(WM_RBUTTONUP, at);
}

// Alt makes system keys, unless Ctrl is down too (AltGr).
UINT KeyMessage(const InputRecord& in, int key, bool up) {
    bool alt = (in.keys[VK_MENU] & kDown) || key == VK_MENU || key == VK_F10;
    bool system = alt && !(in.keys[VK_CONTROL] & kDown);
    return system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
}

void Key(const KEYBDINPUT& ki) {
    bool up = ki.dwFlags & KEYEVENTF_KEYUP;
    bool unicode = ki.dwFlags & KEYEVENTF_UNICODE;
    int key = unicode ? VK_PACKET : PlainKey(ki.wVk & 0xFF);
    MSG event{nullptr, 0, 0, 0, GetTickCount(), {}};
    {
        StoreLock s;
        InputRecord& in = s.Input();
        bool wasDown = in.keys[key] & kDown;
        if (!unicode) {
            SetKey(in, key, !up);
            if (key != (ki.wVk & 0xFF)) SetKey(in, ki.wVk & 0xFF, !up);
        }
        event.message = KeyMessage(in, key, up);
        // A typed character rides in the high word: TranslateMessage reads it.
        event.wParam = unicode ? MAKEWPARAM(VK_PACKET, ki.wScan) : WPARAM(key);
        DWORD scan = unicode ? 0 : (ki.wScan & 0xFF);
        event.lParam = static_cast<LPARAM>(
            1u | (scan << 16) | ((ki.dwFlags & KEYEVENTF_EXTENDEDKEY) ? 1u << 24 : 0u) |
            ((in.keys[VK_MENU] & kDown) ? 1u << 29 : 0u) | (wasDown ? 1u << 30 : 0u) | (up ? 1u << 31 : 0u));
        event.pt = POINT{in.cursorX, in.cursorY};
        if (WindowRecord* fg = s.Find(s.Foreground())) event.hwnd = ToHwnd(fg->handle);
    }
    if (event.hwnd) DeliverInput(event);
}

}  // namespace

bool DeliverInput(const MSG& event) {
    uint32_t pid = 0, tid = 0;
    {
        StoreLock s;
        WindowRecord* r = s.Find(event.hwnd);
        if (!r) return false;
        pid = r->pid;
        tid = r->tid;
    }
    if (pid == SelfPid()) {
        auto q = tid == SelfTid() ? CurrentQueueShared() : FindQueue(tid);
        return q && q->PostInput(event);
    }
    uint64_t at = (uint64_t(uint32_t(event.pt.x)) << 32) | uint32_t(event.pt.y);
    transport::Packet p{transport::Kind::Input, tid, SelfPid(), SelfTid(), at, FromHwnd(event.hwnd),
                        event.message, event.wParam, event.lParam, event.time};
    return transport::SendPacket(pid, p);
}

}  // namespace vyx::user32

using namespace vyx::user32;

UINT WINAPI SendInput(UINT count, LPINPUT inputs, int size) try {
    if (!inputs || size != static_cast<int>(sizeof(INPUT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (UINT i = 0; i < count; ++i) {
        if (inputs[i].type == INPUT_MOUSE) Mouse(inputs[i].mi);
        else if (inputs[i].type == INPUT_KEYBOARD) Key(inputs[i].ki);
        else {
            SetLastError(ERROR_INVALID_PARAMETER);
            return i;
        }
    }
    return count;
} catch (...) {
    return vyx::kernel32::Failed(UINT(0));
}

void WINAPI mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra) try {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi = MOUSEINPUT{static_cast<LONG>(dx), static_cast<LONG>(dy), data, flags, 0, extra};
    SendInput(1, &in, sizeof in);
} catch (...) {
    vyx::kernel32::Failed();
}

void WINAPI keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR extra) try {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki = KEYBDINPUT{vk, scan, flags, 0, extra};
    SendInput(1, &in, sizeof in);
} catch (...) {
    vyx::kernel32::Failed();
}

BOOL WINAPI GetCursorPos(LPPOINT point) try {
    if (!point) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    StoreLock s;
    *point = POINT{s.Input().cursorX, s.Input().cursorY};
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// The cursor moves as the mouse would move it: the window under it hears WM_MOUSEMOVE.
BOOL WINAPI SetCursorPos(int x, int y) try {
    MouseEvent(WM_MOUSEMOVE, Clamped(x, y));
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

SHORT WINAPI GetAsyncKeyState(int key) try {
    if (key < 0 || key > 255) return 0;
    StoreLock s;
    return (s.Input().keys[key] & kDown) ? static_cast<SHORT>(0x8000) : 0;
} catch (...) {
    return vyx::kernel32::Failed(SHORT(0));
}

UINT WINAPI GetDoubleClickTime(void) try {
    return 500;
} catch (...) {
    return vyx::kernel32::Failed(UINT(0));
}
