// A person's mouse and keyboard, from SDL to the machine's input queue. Keys
// go as virtual keys, so TranslateMessage types what they type on the
// machine's keyboard (US layout); characters that no such key types (é from
// a layout of the desktop, text from an input method) go as characters
// (VK_PACKET) and arrive in the machine's code page.
#include <string>

#include "view.h"
#include "win32.h"

namespace vyx::tools::view {
namespace {

void Send(INPUT in) { SendInput(1, &in, sizeof in); }

INPUT MouseInput(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

// The screen point of a window point, as an absolute movement (0..65535):
// rounded up, so that the platform's scaling lands on the very pixel.
void MoveTo(int windowX, int windowY, int scale) {
    long long cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    if (cx <= 0 || cy <= 0) return;
    long long x = windowX / scale, y = windowY / scale;
    INPUT in = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    in.mi.dx = static_cast<LONG>((x * 65536 + cx - 1) / cx);
    in.mi.dy = static_cast<LONG>((y * 65536 + cy - 1) / cy);
    Send(in);
}

WORD VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<WORD>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WORD>(key);
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<WORD>(VK_F1 + (key - SDLK_F1));
    struct Pair {
        SDL_Keycode sdl;
        WORD vk;
    };
    static const Pair pairs[] = {
        {SDLK_RETURN, VK_RETURN},   {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_BACKSPACE, VK_BACK},  {SDLK_TAB, VK_TAB},         {SDLK_SPACE, VK_SPACE},
        {SDLK_LEFT, VK_LEFT},       {SDLK_RIGHT, VK_RIGHT},     {SDLK_UP, VK_UP},
        {SDLK_DOWN, VK_DOWN},       {SDLK_HOME, VK_HOME},       {SDLK_END, VK_END},
        {SDLK_PAGEUP, VK_PRIOR},    {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_INSERT, VK_INSERT},
        {SDLK_DELETE, VK_DELETE},   {SDLK_LSHIFT, VK_LSHIFT},   {SDLK_RSHIFT, VK_RSHIFT},
        {SDLK_LCTRL, VK_LCONTROL},  {SDLK_RCTRL, VK_RCONTROL},  {SDLK_LALT, VK_LMENU},
        {SDLK_RALT, VK_RMENU},      {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_SEMICOLON, VK_OEM_1},
        {SDLK_EQUALS, VK_OEM_PLUS}, {SDLK_COMMA, VK_OEM_COMMA}, {SDLK_MINUS, VK_OEM_MINUS},
        {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_SLASH, VK_OEM_2},   {SDLK_BACKQUOTE, VK_OEM_3},
        {SDLK_LEFTBRACKET, VK_OEM_4}, {SDLK_BACKSLASH, VK_OEM_5}, {SDLK_RIGHTBRACKET, VK_OEM_6},
        {SDLK_QUOTE, VK_OEM_7}};
    for (const Pair& p : pairs)
        if (p.sdl == key) return p.vk;
    return 0;
}

void Key(const SDL_KeyboardEvent& e) {
    WORD vk = VirtualKey(e.keysym.sym);
    if (!vk) return;
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(e.keysym.scancode);
    in.ki.dwFlags = e.type == SDL_KEYUP ? KEYEVENTF_KEYUP : 0;
    Send(in);
}

// Only what no mapped key typed: characters beyond ASCII.
void Text(const char* utf8) {
    std::string text(utf8);
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(n > 0 ? n : 0), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    for (char16_t c : wide) {
        if (c < 0x80) continue;
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wScan = c;
        in.ki.dwFlags = KEYEVENTF_UNICODE;
        Send(in);
        in.ki.dwFlags |= KEYEVENTF_KEYUP;
        Send(in);
    }
}

DWORD ButtonFlag(Uint8 button, bool down) {
    if (button == SDL_BUTTON_LEFT) return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    if (button == SDL_BUTTON_RIGHT) return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    return 0;
}

}  // namespace

void Forward(const SDL_Event& event, int scale) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            MoveTo(event.motion.x, event.motion.y, scale);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (DWORD flag = ButtonFlag(event.button.button, event.type == SDL_MOUSEBUTTONDOWN)) {
                MoveTo(event.button.x, event.button.y, scale);
                Send(MouseInput(flag));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(event.key);
            break;
        case SDL_TEXTINPUT:
            Text(event.text.text);
            break;
        default:
            break;
    }
}

}  // namespace vyx::tools::view
