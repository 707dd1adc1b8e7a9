/*
 * Drives simulated mouse and keyboard input through a TestMachine and checks which window
 * procedure hears which messages. Every test window uses the InputRecorder class, whose procedure
 * Recorder appends the messages that Interesting accepts to the shared list g_heard. Tests clear
 * that list, inject input with Click, Key, Type or mouse_event, run Pump to dispatch the queue,
 * then compare g_heard with the expected messages. Scene builds a top-level window with two
 * children and empties g_heard; each test creates its TestMachine before its Scene.
 * g_mouseActivate lets a test choose the answer to WM_MOUSEACTIVATE for one click.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

namespace {

// One message as Recorder saw it; the defaulted equality lets whole sequences be compared with
// EXPECT_EQ. For WM_HELP, lParam holds the control id taken from HELPINFO rather than the pointer,
// so expected entries can name the id (7 for the child).
struct Heard {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Heard&) const = default;
};

// Messages from all recorder windows in arrival order; tests clear it before each step they check.
std::vector<Heard> g_heard;
// A non-zero value is returned by Recorder for WM_MOUSEACTIVATE; the activation test sets it just
// before a click and puts it back to 0 after.
LRESULT g_mouseActivate = 0;  // 0: DefWindowProcA answers

// Keeps client and non-client mouse messages, characters, help, mouse activation, menu commands
// and pop-up initialisation. Key-down and key-up messages are not kept, so keyboard tests see only
// the characters they produce.
bool Interesting(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONDBLCLK) ||
           m == WM_CHAR || m == WM_SYSCHAR || m == WM_HELP || m == WM_MOUSEACTIVATE || m == WM_COMMAND ||
           m == WM_INITMENUPOPUP;
}

// Records before calling DefWindowProcA, so a message the default procedure sends on, such as
// WM_HELP to the parent, appears after the one that caused it.
LRESULT CALLBACK Recorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // For WM_HELP, lParam points to a HELPINFO; only its iCtrlId is kept.
    LPARAM noted = message == WM_HELP ? reinterpret_cast<const HELPINFO*>(lParam)->iCtrlId : lParam;
    if (Interesting(message)) g_heard.push_back({window, message, wParam, noted});
    // Answering here, before DefWindowProcA, is what the activation test varies.
    if (message == WM_MOUSEACTIVATE && g_mouseActivate) return g_mouseActivate;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Registers the class every test window uses; CS_DBLCLKS is needed for a second quick press to
// arrive as WM_LBUTTONDBLCLK. Each Scene calls it again and the result is not checked.
void RegisterRecorder() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Recorder;
    wc.lpszClassName = "InputRecorder";
    RegisterClassA(&wc);
}

// Dispatches everything queued for this thread without waiting; TranslateMessage turns key presses
// into WM_CHAR or WM_SYSCHAR, which the keyboard tests rely on.
void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

// Moves the cursor, then presses and releases the left button `times` times with no pause, so
// times = 2 forms a double click; the queue is pumped only after all presses.
void Click(POINT at, int times = 1) {
    SetCursorPos(at.x, at.y);
    for (int i = 0; i < times; ++i) {
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    }
    Pump();
}

// Injects one key event with no scan code; the default up = false gives a press.
void Key(WORD vk, bool up = false) { keybd_event(static_cast<BYTE>(vk), 0, up ? KEYEVENTF_KEYUP : 0, 0); }

// Injects a press and a release of one UTF-16 unit as a Unicode key; after TranslateMessage an
// ANSI window receives it in the machine's code page, as the code-page test checks.
void Type(WCHAR c) {
    INPUT in[2]{};
    for (INPUT& i : in) {
        i.type = INPUT_KEYBOARD;
        i.ki.wScan = c;
        i.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    // Only the second event is the release.
    in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

// Converts a point in `window`'s client area to screen coordinates.
POINT Screen(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

// A top-level window with a caption, an enabled child and a disabled one.
struct Scene {
    HWND top, child, disabled;
    // The child gets control id 7 through the menu parameter, which the WM_HELP test expects back.
    // Bringing top to the foreground and pumping before clearing g_heard keeps creation and
    // activation messages out of each test's record.
    Scene() {
        RegisterRecorder();
        top = CreateWindowExA(0, "InputRecorder", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                              nullptr, nullptr, nullptr, nullptr);
        child = CreateWindowExA(0, "InputRecorder", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, top,
                                reinterpret_cast<HMENU>(7), nullptr, nullptr);
        disabled = CreateWindowExA(0, "InputRecorder", "", WS_CHILD | WS_VISIBLE | WS_DISABLED, 100, 10, 50, 30,
                                   top, nullptr, nullptr, nullptr);
        SetForegroundWindow(top);
        Pump();
        g_heard.clear();
    }
    // Destroying top destroys its two children with it.
    ~Scene() { DestroyWindow(top); }
};

// Coordinates in lParam are relative to the client area of the window that receives them. The
// disabled child sits at (100,10) in top, so its point (5,6) arrives at top as (105,16). A
// captured child receives the press far outside itself, with lParam equal to far minus the child's
// client origin, which is what far - onChild + (5,6) works out to.
TEST(Input, MouseReachesTheWindowUnderTheCursorOrTheCapture) {
    TestMachine m;
    Scene s;
    RECT frame;
    GetWindowRect(s.top, &frame);
    // 40 pixels in and 10 down from the frame's corner, expected to hit the caption.
    POINT caption{frame.left + 40, frame.top + 10};
    // 50 pixels beyond the frame's bottom-right corner, outside every scene window.
    POINT far{frame.right + 50, frame.bottom + 50};
    POINT onChild = Screen(s.child, 5, 6);
    POINT onDisabled = Screen(s.disabled, 5, 6);
    POINT inTop = Screen(s.top, 105, 16);
    struct Case {
        const char* what;
        POINT at;
        int clicks;
        HWND capture;
        std::vector<Heard> heard;
    } cases[] = {
        {"child", onChild, 1, nullptr,
         {{s.child, WM_MOUSEMOVE, 0, MAKELPARAM(5, 6)},
          {s.child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6)},
          {s.child, WM_LBUTTONUP, 0, MAKELPARAM(5, 6)}}},
        {"double click", onChild, 2, nullptr,
         {{s.child, WM_MOUSEMOVE, 0, MAKELPARAM(5, 6)},
          {s.child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6)},
          {s.child, WM_LBUTTONUP, 0, MAKELPARAM(5, 6)},
          {s.child, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 6)},
          {s.child, WM_LBUTTONUP, 0, MAKELPARAM(5, 6)}}},
        {"disabled child: its parent", onDisabled, 1, nullptr,
         {{s.top, WM_MOUSEMOVE, 0, MAKELPARAM(105, 16)},
          {s.top, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(105, 16)},
          {s.top, WM_LBUTTONUP, 0, MAKELPARAM(105, 16)}}},
        // The release ends the move loop that the press started.
        {"caption", caption, 1, nullptr,
         {{s.top, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(caption.x, caption.y)},
          {s.top, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(caption.x, caption.y)}}},
        {"captured", far, 1, s.child,
         {{s.child, WM_MOUSEMOVE, 0, MAKELPARAM(far.x - onChild.x + 5, far.y - onChild.y + 6)},
          {s.child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(far.x - onChild.x + 5, far.y - onChild.y + 6)},
          {s.child, WM_LBUTTONUP, 0, MAKELPARAM(far.x - onChild.x + 5, far.y - onChild.y + 6)}}},
    };
    // (105,16) lies inside the disabled child, yet hit-testing returns top, which is why the
    // disabled case expects top to hear the click.
    EXPECT_EQ(WindowFromPoint(inTop), s.top);
    EXPECT_EQ(WindowFromPoint(onChild), s.child);
    for (const Case& c : cases) {
        g_heard.clear();
        // Capture is set for one case and released right after the click, so it never carries into
        // the next case.
        if (c.capture) SetCapture(c.capture);
        Click(c.at, c.clicks);
        ReleaseCapture();
        EXPECT_EQ(g_heard, c.heard) << c.what;
        POINT now{};
        EXPECT_TRUE(GetCursorPos(&now));
        // The cursor stays where Click put it; only x is compared.
        EXPECT_EQ(now.x, c.at.x) << c.what;
        Sleep(600);  // no double click across cases
    }
    // The caption press started a move loop; an unchanged left edge shows the release ended it
    // without moving the window.
    RECT after;
    GetWindowRect(s.top, &after);
    EXPECT_EQ(after.left, frame.left);
}

// GetAsyncKeyState reads the machine-wide state as soon as input is injected, while GetKeyState
// follows only the messages this thread has removed from its queue. A negative value means down;
// the low bit is the toggle state.
TEST(Input, ButtonStateIsMachineWideAndKeysFollowTheMessagesTaken) {
    TestMachine m;
    Scene s;
    SetFocus(s.child);
    SetCursorPos(Screen(s.child, 1, 1).x, Screen(s.child, 1, 1).y);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    Key(VK_LSHIFT);
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);  // not yet taken from the queue
    Pump();
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    Key(VK_LSHIFT, true);
    Pump();
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 1);  // up, and toggled by the one press
    // A type that is none of the INPUT kinds makes SendInput inject nothing; the last error is
    // preset so the check shows the call itself stored ERROR_INVALID_PARAMETER.
    INPUT bad{};
    bad.type = 7;
    SetLastError(0xdeadbeef);
    EXPECT_EQ(SendInput(1, &bad, sizeof bad), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // A size one byte short of sizeof(INPUT) is also refused, with 0 events injected.
    EXPECT_EQ(SendInput(1, &bad, sizeof bad - 1), 0u);
}

// Clicks a second top-level window while top is foreground, once for each answer Recorder gives to
// WM_MOUSEACTIVATE. The EAT answers drop the button press; the NOACTIVATE answers leave `other`
// inactive.
TEST(Input, PressActivatesTheTopLevelWindowUnlessItSaysOtherwise) {
    TestMachine m;
    Scene s;
    HWND other = CreateWindowExA(0, "InputRecorder", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 100, 200,
                                 150, nullptr, nullptr, nullptr, nullptr);
    struct Case {
        LRESULT answer;
        bool activated, heardPress;
    } cases[] = {
        {MA_NOACTIVATEANDEAT, false, false},
        {MA_NOACTIVATE, false, true},
        {MA_ACTIVATEANDEAT, true, false},
        {0, true, true},  // the default: activate
    };
    for (const Case& c : cases) {
        // Each case starts from top in the foreground, so activation of `other` is visible.
        SetForegroundWindow(s.top);
        Pump();
        g_heard.clear();
        g_mouseActivate = c.answer;
        Click(Screen(other, 20, 20));
        g_mouseActivate = 0;
        EXPECT_EQ(GetForegroundWindow() == other, c.activated) << c.answer;
        EXPECT_EQ(GetActiveWindow() == other, c.activated) << c.answer;
        ASSERT_FALSE(g_heard.empty());
        bool heardPress = false;
        for (const Heard& h : g_heard) heardPress |= h.message == WM_LBUTTONDOWN;
        EXPECT_EQ(heardPress, c.heardPress) << c.answer;
        EXPECT_EQ(g_heard[1].message, UINT(WM_MOUSEACTIVATE)) << c.answer;  // after the move
        // WM_MOUSEACTIVATE's lParam packs the hit-test code in the low word and the mouse message
        // that caused it in the high word.
        EXPECT_EQ(g_heard[1].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        // Waits past the double-click time so the next case's press counts as a single click.
        Sleep(600);
    }
    DestroyWindow(other);
}

// The caption press starts a move loop that follows the relative moves, 30 + 5 = 35 across and 20
// + 5 = 25 down; the release ends it with the window shifted by that much and no capture left.
TEST(Input, CaptionDragMovesTheWindowAndTheCloseBoxClosesIt) {
    TestMachine m;
    Scene s;
    RECT before;
    GetWindowRect(s.top, &before);
    SetCursorPos(before.left + 40, before.top + 10);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_MOVE, 30, 20, 0, 0);
    mouse_event(MOUSEEVENTF_MOVE, 5, 5, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    Pump();
    RECT after;
    GetWindowRect(s.top, &after);
    EXPECT_EQ(after.left, before.left + 35);
    EXPECT_EQ(after.top, before.top + 25);
    EXPECT_EQ(GetCapture(), nullptr);
    // A press on the close box that is released elsewhere closes nothing.
    POINT close{after.right - 10, after.top + 10};
    // The point 10 pixels in from the top-right corner must hit the close box, or the clicks below
    // would land on another part.
    ASSERT_EQ(SendMessageA(s.top, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
    SetCursorPos(close.x, close.y);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    // Moving 100 left and 50 down before the release takes the cursor off the close box.
    mouse_event(MOUSEEVENTF_MOVE, -100, 50, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    Pump();
    EXPECT_TRUE(IsWindow(s.top));
    Sleep(600);  // not a double click
    // A press and a release both on the box close top.
    Click(close);
    EXPECT_FALSE(IsWindow(s.top));
}

// For each machine code page, types Shift+A, the 1 key and one Unicode character into the focused
// child. The ANSI procedure gets the last character in that code page: one byte for 1252 and 1251,
// two WM_CHAR messages for 932.
TEST(Input, KeysBecomeCharactersInTheMachinesCodePage) {
    struct Case {
        const char* codePage;
        WCHAR typed;
        std::vector<WPARAM> chars;
    } cases[] = {
        {"1252", u'\u00e9', {0xE9}},        // é
        {"932", u'\u30a2', {0x83, 0x41}},   // katakana A: lead byte, then trail byte
        {"1251", u'\u0416', {0xC6}},        // Cyrillic Zhe
    };
    for (const Case& c : cases) {
        // Each case builds its own machine with the code page in its description, and its own
        // Scene.
        TestMachine m(DescriptionBuilder().Set("machine", "codepage", c.codePage));
        Scene s;
        SetFocus(s.child);
        // Shift held while A is pressed gives 'A'; the unshifted 1 key gives '1'.
        Key(VK_SHIFT);
        Key('A');
        Key('A', true);
        Key(VK_SHIFT, true);
        Key('1');
        Key('1', true);
        Type(c.typed);
        Pump();
        std::vector<WPARAM> want{'A', '1'};
        want.insert(want.end(), c.chars.begin(), c.chars.end());
        std::vector<WPARAM> got;
        for (const Heard& h : g_heard) {
            // Every recorded message, not only the characters, must have gone to the focused
            // child.
            EXPECT_EQ(h.window, s.child);
            if (h.message == WM_CHAR) got.push_back(h.wParam);
        }
        EXPECT_EQ(got, want) << c.codePage;
    }
}

// With no focus, Alt+F reaches the active window top as exactly one WM_SYSCHAR, 'f' in lower case
// since Shift is not held.
TEST(Input, KeysWithoutFocusGoToTheActiveWindowAsSystemKeys) {
    TestMachine m;
    Scene s;
    // Clears focus while top stays the active window.
    SetFocus(nullptr);
    Key(VK_MENU);
    Key('F');
    Key('F', true);
    Key(VK_MENU, true);
    Pump();
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(g_heard[0].window, s.top);
    EXPECT_EQ(g_heard[0].message, UINT(WM_SYSCHAR));
    EXPECT_EQ(g_heard[0].wParam, WPARAM('f'));
}

// F1 on the focused child produces WM_HELP; both recorded entries carry 7, the child's id set by
// Scene.
TEST(Input, F1AsksForHelpUpThroughTheParents) {
    TestMachine m;
    Scene s;
    SetFocus(s.child);
    Key(VK_F1);
    Key(VK_F1, true);
    Pump();
    // The control's own procedure passes it on to its parent.
    std::vector<Heard> want{{s.child, WM_HELP, 0, 7}, {s.top, WM_HELP, 0, 7}};
    EXPECT_EQ(g_heard, want);
}

// Puts menu resource 500 on top and checks which WM_COMMAND ids reach top for keyboard and mouse
// use of the bar; the ids come from that resource. Every case must end with no menu window of
// class #32768 left.
TEST(Input, MenuBarOpensByClickAndAltAndChoosesAnItem) {
    TestMachine m;
    Scene s;
    SetMenu(s.top, LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(500)));
    // Item rectangles are in screen coordinates; items 0 and 1 of the bar are used.
    RECT file{}, help{};
    GetMenuItemRect(s.top, GetMenu(s.top), 0, &file);
    GetMenuItemRect(s.top, GetMenu(s.top), 1, &help);
    auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    // The pop-up's rows (17 pixels, a separator 9) start inside its 3-pixel frame, below the item.
    POINT exitRow{file.left + 3 + 20, file.bottom + 3 + 17 + 17 + 9 + 17 + 8};
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<UINT> commands;
    } cases[] = {
        {"Alt+F, Down, Enter", [] { Key(VK_MENU); Key('F'); Key('F', true); Key(VK_MENU, true);
                                    Key(VK_DOWN); Key(VK_RETURN); }, {57601}},
        {"Alt+F, a letter", [] { Key(VK_MENU); Key('F'); Key('F', true); Key(VK_MENU, true); Key('X'); }, {57665}},
        {"grey items are passed over", [] { Key(VK_MENU); Key('F'); Key('F', true); Key(VK_MENU, true);
                                            // The letter of a grey item chooses nothing; Escape
                                            // then leaves with no command.
                                            Key('S'); Key(VK_ESCAPE); }, {}},
        {"a click on the bar, then on a row", [&] {
             // Both clicks are queued before the Pump after act(), which dispatches them in order.
             SetCursorPos(centre(file).x, centre(file).y);
             mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
             mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
             SetCursorPos(exitRow.x, exitRow.y);
             mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
             mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
         }, {57665}},
        {"a command on the bar", [&] { Click(centre(help)); }, {57670}},
    };
    for (const Case& c : cases) {
        // Each case starts with focus on the child and an empty record.
        SetFocus(s.child);
        g_heard.clear();
        c.act();
        Pump();
        std::vector<UINT> commands;
        for (const Heard& h : g_heard)
            if (h.message == WM_COMMAND) commands.push_back(LOWORD(h.wParam));
        EXPECT_EQ(commands, c.commands) << c.what;
        EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr) << c.what;  // the menu closed
        Sleep(600);
    }
}

// The menu windows on the screen.
std::vector<HWND> MenuWindows() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND w, LPARAM list) {
            char cls[16] = "";
            GetClassNameA(w, cls, sizeof cls);
            if (std::string(cls) == "#32768") reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Waits until `count` menus show (the guard only stops a hang).
std::vector<HWND> WaitForMenus(size_t count) {
    // Polls every 2 ms up to 5000 times, about 10 seconds, then returns whatever menus show.
    for (int i = 0; i < 5000 && MenuWindows().size() != count; ++i) Sleep(2);
    return MenuWindows();
}

// A row of a menu window: rows of 17 pixels (a separator 9) inside its 3-pixel frame.
POINT RowOf(HWND menu, int top) {
    RECT r{};
    GetWindowRect(menu, &r);
    // `top` is the row's offset from the first row, for example 43 = 17 + 17 + 9 for the row after
    // two rows and a separator; the point is 20 pixels in and 8 down into that row.
    return POINT{r.left + 3 + 20, r.top + 3 + top + 8};
}

// Unlike Click it does not pump: it runs on the person thread while TrackPopupMenu's loop on the
// test thread takes the input.
void PressAt(POINT at) {
    SetCursorPos(at.x, at.y);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

// Builds a pop-up with a greyed item, a separator and a sub-menu and opens it with TrackPopupMenu
// on the test thread. Keys queued beforehand are taken by the menu's loop; mouse work that needs
// the menu on screen runs on a second thread that first waits for the menu windows.
TEST(Input, PopupMenuShowsForAPersonAndIsWorkedByMouseAndKeys) {
    TestMachine m;
    Scene s;
    ui::SetFallback(ui::Fallback::Wait);  // no step chooses: someone at the screen does
    HMENU more = CreatePopupMenu();
    AppendMenuA(more, MF_STRING, 201, "&Alpha");
    AppendMenuA(more, MF_STRING, 202, "&Beta");
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 101, "&Open");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 102, "&Save");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "&More");
    AppendMenuA(menu, MF_STRING, 103, "E&xit");
    // Row offsets: Open first, Save 17 below, More after two rows and a separator (17 + 17 + 9 =
    // 43); Beta is the sub-menu's second row.
    constexpr int kOpen = 0, kSave = 17, kMore = 43, kBeta = 17;
    const POINT at{200, 150};
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // WM_INITMENUPOPUP's wParam is the menu handle, so these tell which menu was opened.
    const WPARAM first = reinterpret_cast<WPARAM>(menu), inner = reinterpret_cast<WPARAM>(more);
    RECT shown{}, atPoint{};
    // Builds a step that presses each key in order, with no releases.
    auto keys = [](std::vector<WORD> vks) {
        return [vks] {
            for (WORD vk : vks) Key(vk);
        };
    };
    struct Case {
        const char* what;
        POINT at;
        UINT flags;
        std::function<void()> before;  // input given before the menu shows
        std::function<void()> person;  // input given while it shows, from another thread
        UINT command;
        std::vector<WPARAM> opened;  // WM_INITMENUPOPUP heard by the owner
    } cases[] = {
        {"Down, Enter", at, TPM_RETURNCMD, keys({VK_DOWN, VK_RETURN}), nullptr, 101, {first}},
        {"a letter; greyed rows are passed over", at, TPM_RETURNCMD, keys({'S', 'X'}), nullptr, 103, {first}},
        {"Escape", at, TPM_RETURNCMD, keys({VK_ESCAPE}), nullptr, 0, {first}},
        {"Up to the sub-menu, Right, Down, Enter", at, TPM_RETURNCMD,
         keys({VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}), nullptr, 202, {first, inner}},
        {"Escape closes the sub-menu only", at, TPM_RETURNCMD, keys({'M', VK_ESCAPE, VK_DOWN, VK_RETURN}), nullptr,
         103, {first, inner}},
        {"Left closes the sub-menu only", at, TPM_RETURNCMD | TPM_NONOTIFY, keys({'M', VK_LEFT, 'O'}), nullptr, 101,
         {}},
        {"a click on a row; WM_COMMAND without TPM_RETURNCMD", at, 0, nullptr,
         [&] {
             // Keeps where the menu appeared so the end of the test can check it opened at `at`.
             HWND w = WaitForMenus(1).front();
             GetWindowRect(w, &atPoint);
             PressAt(RowOf(w, kOpen));
         },
         101, {first}},
        {"hover opens the sub-menu, a click there chooses", at, TPM_RETURNCMD, nullptr,
         [&] {
             HWND w = WaitForMenus(1).front();
             // Hovering on More opens the sub-menu; the sub-menu is the second menu window, the
             // one that is not w.
             SetCursorPos(RowOf(w, kMore).x, RowOf(w, kMore).y);
             for (HWND sub : WaitForMenus(2))
                 if (sub != w) PressAt(RowOf(sub, kBeta));
         },
         202, {first, inner}},
        {"a greyed row is not chosen, a press outside dismisses", at, TPM_RETURNCMD, nullptr,
         [&] {
             HWND w = WaitForMenus(1).front();
             // Save is greyed, so this press leaves the menu open; the press at (5,5) lies outside
             // the menu opened at (200,150) and dismisses it.
             PressAt(RowOf(w, kSave));
             PressAt(POINT{5, 5});
         },
         0, {first}},
        {"at the screen's corner it opens up and to the left", POINT{cx - 5, cy - 5}, TPM_RETURNCMD, nullptr,
         [&] {
             // Only the position is needed; Escape then dismisses.
             GetWindowRect(WaitForMenus(1).front(), &shown);
             Key(VK_ESCAPE);
         },
         0, {first}},
    };
    for (const Case& c : cases) {
        SetForegroundWindow(s.top);
        Pump();
        g_heard.clear();
        if (c.before) c.before();
        // A case with no person step runs an empty thread, so the join below always has a thread
        // to wait for.
        std::thread person(c.person ? c.person : [] {});
        // Blocks in the menu's loop until a choice or dismissal; with TPM_RETURNCMD it returns the
        // chosen id, otherwise non-zero when a command was sent as WM_COMMAND.
        BOOL result = TrackPopupMenu(menu, c.flags, c.at.x, c.at.y, 0, s.top, nullptr);
        person.join();
        // Dispatches what the menu left queued for this thread, so a WM_COMMAND for top reaches
        // Recorder.
        Pump();
        std::vector<UINT> commands;
        std::vector<WPARAM> opened;
        for (const Heard& h : g_heard) {
            if (h.message == WM_COMMAND) commands.push_back(LOWORD(h.wParam));
            if (h.message == WM_INITMENUPOPUP) opened.push_back(h.wParam);
        }
        if (c.flags & TPM_RETURNCMD) {
            EXPECT_EQ(static_cast<UINT>(result), c.command) << c.what;
            EXPECT_TRUE(commands.empty()) << c.what;
        } else {
            EXPECT_EQ(result, c.command != 0) << c.what;
            EXPECT_EQ(commands, std::vector<UINT>{c.command}) << c.what;
        }
        // With TPM_NONOTIFY the owner hears no WM_INITMENUPOPUP, so that case expects none.
        EXPECT_EQ(opened, c.opened) << c.what;
        // No case may leave a menu window or a capture behind.
        EXPECT_TRUE(MenuWindows().empty()) << c.what;
        EXPECT_EQ(GetCapture(), nullptr) << c.what;
    }
    // Filled by the click case: the menu's top-left corner is the point asked for.
    EXPECT_EQ(atPoint.left, at.x);
    EXPECT_EQ(atPoint.top, at.y);
    // Filled by the corner case: the menu sits up and to the left, its bottom-right corner at (cx
    // - 5, cy - 5).
    EXPECT_EQ(shown.right, cx - 5);
    EXPECT_EQ(shown.bottom, cy - 5);
    DestroyMenu(menu);
}

}  // namespace

