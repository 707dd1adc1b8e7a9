/*
 * Checks how windows get painted on a 32-bit screen: when WM_PAINT comes and stops, which thread
 * paints a window, what fills a background, how windows of other threads and processes keep their
 * order, where a held context draws, frame sizes and hit tests by style, and which brush controls
 * paint on. Most tests pump messages and then read screen pixels back through ScreenPixel.
 * CountingProc feeds the shared counter g_paints, which tests read and reset with exchange(0).
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "testing/screen.h"
#include "testing/test_machine.h"
#include "win32.h"
#include "window_programs.h"

using namespace vyx::testing;

namespace {

// Atomic because CountingProc may run on another thread while the test thread reads the count.
std::atomic<int> g_paints{0};

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) ++g_paints;
    return DefWindowProcA(window, message, wParam, lParam);
}

// A minimal class; a null brush leaves the background unerased, so whatever was on the screen
// stays.
void Register(const char* name, HBRUSH brush, WNDPROC proc = CountingProc) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    wc.hbrBackground = brush;
    RegisterClassA(&wc);
}

// Top-level and visible at once, with no frame unless `style` adds one; a visible window is shown
// and becomes invalid, which is what brings the first WM_PAINT.
HWND Popup(const char* cls, int x, int y, int cx, int cy, DWORD style = 0) {
    return CreateWindowExA(0, cls, "", WS_POPUP | WS_VISIBLE | style, x, y, cx, cy, nullptr,
                           nullptr, nullptr, nullptr);
}

// Reads in screen coordinates through a context for the whole screen, released before returning.
COLORREF ScreenPixel(int x, int y) {
    HDC dc = GetDC(nullptr);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(nullptr, dc);
    return c;
}

// 32 bits per pixel, so every RGB written reads back unchanged.
DescriptionBuilder TrueColour() {
    return WithWindowFixtures().Set("screen", "bits_per_pixel", "32");
}

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);

}  // namespace

TEST(Painting, WmPaintOnlyWhileInvalidAndBeginPaintValidates) {
    TestMachine machine(TrueColour());
    Register("Counted", nullptr);
    HWND w = Popup("Counted", 0, 0, 50, 40);
    PumpMessages();
    EXPECT_EQ(g_paints.exchange(0), 1);  // shown: painted once
    PumpMessages();
    EXPECT_EQ(g_paints.exchange(0), 0);  // valid: nothing more
    RECT part{1, 2, 5, 6}, update{};
    // FALSE asks for no erase; only the update region is under test.
    EXPECT_TRUE(InvalidateRect(w, &part, FALSE));
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ((std::vector<LONG>{update.left, update.top, update.right, update.bottom}),
              (std::vector<LONG>{1, 2, 5, 6}));
    PumpMessages();
    EXPECT_EQ(g_paints.exchange(0), 1);
    // CountingProc hands WM_PAINT to DefWindowProcA; the update region being empty now shows that
    // the default handling validated it, otherwise WM_PAINT would keep arriving.
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    InvalidateRect(w, nullptr, TRUE);
    // Validating before the loop looks removes the pending paint, so the count stays 0.
    ValidateRect(w, nullptr);
    PumpMessages();
    EXPECT_EQ(g_paints.exchange(0), 0);  // validated before the loop looked
    InvalidateRect(w, nullptr, TRUE);
    // UpdateWindow sends WM_PAINT straight to the window, so the count is 1 without pumping.
    EXPECT_TRUE(UpdateWindow(w));  // at once, without the loop
    EXPECT_EQ(g_paints.exchange(0), 1);
    ShowWindow(w, SW_HIDE);
    InvalidateRect(w, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(g_paints.exchange(0), 0);  // a hidden window does not paint
}

TEST(Painting, OnlyTheOwnerPaintsAndASleepingOwnerDoesNot) {
    TestMachine machine(TrueColour());
    Register("Counted", nullptr);
    std::atomic<HWND> other{nullptr};
    std::atomic<bool> wake{false};
    // Created on this thread, so this thread owns the window and only its message loop delivers
    // that window's WM_PAINT.
    std::thread owner([&] {
        other = Popup("Counted", 0, 0, 50, 40);
        while (!wake) Sleep(5);  // sleeps without looking at its messages
        PumpMessages();
    });
    while (!other) Sleep(5);
    // The test thread pumps twice with a pause; it is not the owner, so nothing paints and the
    // window stays invalid.
    PumpMessages();
    Sleep(50);
    PumpMessages();
    EXPECT_EQ(g_paints.load(), 0);
    EXPECT_TRUE(GetUpdateRect(other, nullptr, FALSE));
    wake = true;
    // Joining waits for the owner's one PumpMessages, which paints exactly once and validates.
    owner.join();
    EXPECT_EQ(g_paints.load(), 1);
    EXPECT_FALSE(GetUpdateRect(other, nullptr, FALSE));
}

TEST(Painting, BackgroundIsTheClassBrushOrSystemColour) {
    TestMachine machine(TrueColour());
    Register("Red", CreateSolidBrush(kRed));
    Register("Window", reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    Register("Bare", nullptr);
    Popup("Red", 10, 10, 30, 30);
    Popup("Window", 50, 10, 30, 30);
    // Bare has no brush: its area is left showing the desktop colour.
    Popup("Bare", 90, 10, 30, 30);
    PumpMessages();
    EXPECT_EQ(ScreenPixel(20, 20), kRed);
    EXPECT_EQ(ScreenPixel(60, 20), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ScreenPixel(100, 20),
              GetSysColor(COLOR_BACKGROUND));  // not erased: the desktop stays
}

// A on top of B, each of its own thread: B repainting does not cover A, and
// what A uncovers when it goes is painted by B in B's thread, or is desktop.
TEST(Painting, WindowsOfTwoThreadsKeepTheWindowOrder) {
    TestMachine machine(TrueColour());
    Register("Red", CreateSolidBrush(kRed));
    Register("Blue", CreateSolidBrush(kBlue));
    HWND below = Popup("Red", 10, 10, 100, 100);
    PumpMessages();
    std::atomic<HWND> above{nullptr};
    std::atomic<bool> close{false};
    std::thread owner([&] {
        // The owner thread keeps pumping every 2 ms until `close`, so it paints its own window and
        // destroys it on the way out.
        above = Popup("Blue", 60, 60, 100, 100);
        while (!close) {
            PumpMessages();
            Sleep(2);
        }
        DestroyWindow(above);
    });
    // Waits until the blue window has painted; the result is checked after the repaint below.
    bool shown = PumpUntil([&] { return above && ScreenPixel(80, 80) == kBlue; });
    // Below spans 10..110 and above 60..160, so (80, 80) is in their overlap: repainting below
    // must leave it blue, while (20, 20) is below's alone.
    InvalidateRect(below, nullptr, TRUE);
    PumpMessages();
    EXPECT_TRUE(shown);
    EXPECT_EQ(ScreenPixel(80, 80), kBlue);
    EXPECT_EQ(ScreenPixel(20, 20), kRed);
    close = true;
    owner.join();
    PumpMessages();
    // With above gone, (80, 80) is uncovered inside below and is painted red by this thread's
    // pump; (150, 150) lay only under above and shows desktop.
    EXPECT_EQ(ScreenPixel(80, 80), kRed);
    EXPECT_EQ(ScreenPixel(150, 150), GetSysColor(COLOR_BACKGROUND));
}

// A context held while windows change draws where its window shows now: not
// over a window that came above it, and at its window's new place.
TEST(Painting, HeldContextFollowsItsWindow) {
    TestMachine machine(TrueColour());
    Register("Held", nullptr);
    Register("Blue", CreateSolidBrush(kBlue));
    HWND held = Popup("Held", 10, 10, 60, 40);
    PumpMessages();
    // Taken before the cover exists, so the context must clip to changes made after it was got.
    HDC dc = GetDC(held);
    RECT all{0, 0, 60, 40};
    HWND cover = Popup("Blue", 40, 10, 60, 40);
    PumpMessages();
    // Client (0, 0)..(60, 40) is screen 10..70 by 10..50; (20, 20) is uncovered and turns red,
    // while (50, 20) lies under the cover (40..100) and stays blue.
    FillRect(dc, &all, CreateSolidBrush(kRed));
    EXPECT_EQ(ScreenPixel(20, 20), kRed);
    EXPECT_EQ(ScreenPixel(50, 20), kBlue);
    // Moves the client to screen 120..180 by 60..100, away from the cover, without changing size
    // or order.
    SetWindowPos(held, nullptr, 120, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
    FillRect(dc, &all, CreateSolidBrush(kGreen));
    EXPECT_EQ(ScreenPixel(130, 70), kGreen);
    // (130, 70) and (175, 95) are inside the new place, so the held context draws there.
    EXPECT_EQ(ScreenPixel(175, 95), kGreen);
    // The old place is uncovered; with no brush on Held it shows desktop.
    EXPECT_EQ(ScreenPixel(20, 20), GetSysColor(COLOR_BACKGROUND));
    EXPECT_EQ(ScreenPixel(50, 20), kBlue);
    DestroyWindow(held);
    PumpMessages();
    // Drawing through the context of a destroyed window must leave the screen untouched.
    FillRect(dc, &all, CreateSolidBrush(kRed));  // its window is gone: nothing shows
    EXPECT_EQ(ScreenPixel(130, 70), GetSysColor(COLOR_BACKGROUND));
    ReleaseDC(held, dc);
    DestroyWindow(cover);
}

TEST(Painting, WindowsOfTwoProcessesKeepTheWindowOrder) {
    TestMachine machine(TrueColour());
    Register("Red", CreateSolidBrush(kRed));
    HWND below = Popup("Red", 10, 10, 100, 100);
    PumpMessages();
    // Runs another process whose window, going by the comment, paints blue over ours at 60, 60.
    WindowProgram program("painted 60 60 100 100");  // blue, above ours
    HWND above = nullptr;
    // Waits for the other process's window to exist and to have painted; on failure prints its
    // handle and the pixel in hex.
    ASSERT_TRUE(PumpUntil([&] {
        above = FindWindowA("VyxPainted", nullptr);
        return above && ScreenPixel(80, 80) == kBlue;
    })) << above
        << " " << std::hex << ScreenPixel(80, 80);
    // As in the two-thread test: (80, 80) is in the overlap and must stay blue.
    InvalidateRect(below, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(ScreenPixel(80, 80), kBlue);
    EXPECT_EQ(ScreenPixel(20, 20), kRed);
    // Closing the other window uncovers part of ours; that part is painted red only once this
    // process pumps, hence PumpUntil.
    PostMessageA(above, WM_CLOSE, 0, 0);
    program.Wait();
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(80, 80) == kRed; }));
    EXPECT_EQ(ScreenPixel(150, 150), GetSysColor(COLOR_BACKGROUND));
}

TEST(Painting, FrameSizesByStyle) {
    TestMachine machine(TrueColour());
    Register("Bare", nullptr);
    static const struct {
        DWORD style, exStyle;
        // Left, top, right, bottom amounts.
        RECT insets;  // what AdjustWindowRectEx adds on each side
    } cases[] = {
        {WS_POPUP, 0, {0, 0, 0, 0}},
        {WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
        {WS_POPUP | WS_DLGFRAME, 0, {3, 3, 3, 3}},
        {WS_POPUP | WS_CAPTION, 0, {3, 22, 3, 3}},
        {WS_OVERLAPPEDWINDOW, 0, {4, 23, 4, 4}},
        {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {3, 22, 3, 3}},
        {WS_POPUP, WS_EX_DLGMODALFRAME, {3, 3, 3, 3}},
        {WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 3, 3}},
        {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 18, 3, 3}},
        {WS_POPUP, WS_EX_STATICEDGE, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        // A 100 x 50 client rectangle at (100, 100); AdjustWindowRectEx grows it to the window
        // rectangle, e.g. WS_POPUP | WS_CAPTION gives {97, 78, 203, 153}.
        RECT r{100, 100, 200, 150};
        EXPECT_TRUE(AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle));
        // Each inset is how far a side moved outward.
        EXPECT_EQ((std::vector<LONG>{100 - r.left, 100 - r.top, r.right - 200, r.bottom - 150}),
                  (std::vector<LONG>{c.insets.left, c.insets.top, c.insets.right, c.insets.bottom}))
            << std::hex << c.style << " " << c.exStyle;
        // A window made at the adjusted rectangle must get back the same client area: origin (100,
        // 100) on screen, 100 x 50 in size.
        HWND w = CreateWindowExA(c.exStyle, "Bare", "", c.style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        RECT client{};
        GetClientRect(w, &client);
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        EXPECT_EQ((std::vector<LONG>{origin.x, origin.y, client.right, client.bottom}),
                  (std::vector<LONG>{100, 100, 100, 50}))
            << std::hex << c.style << " " << c.exStyle;
        DestroyWindow(w);
    }
}

TEST(Painting, HitTestsOfTheFrame) {
    TestMachine machine(TrueColour());
    Register("Bare", nullptr);
    // The window spans screen 100..300 by 100..250, with the frame of WS_OVERLAPPEDWINDOW.
    HWND w = CreateWindowExA(0, "Bare", "", WS_OVERLAPPEDWINDOW, 100, 100, 200, 150, nullptr,
                             nullptr, nullptr, nullptr);
    static const struct {
        int x, y;
        LRESULT hit;
    } cases[] = {
        {150, 150, HTCLIENT}, {150, 110, HTCAPTION}, {101, 150, HTLEFT}, {298, 248, HTBOTTOMRIGHT},
        {290, 112, HTCLOSE},  {99, 150, HTNOWHERE},  {150, 101, HTTOP},
    };
    // lParam carries screen coordinates; (298, 248) is inside the bottom-right corner of the
    // frame, (99, 150) is just left of the window and so HTNOWHERE.
    for (const auto& c : cases)
        EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit)
            << c.x << "," << c.y;
}

namespace {

// Global because the window procedure has no other way to reach the brush the test creates.
HBRUSH g_green;

// Answers the static, button and edit colour messages with the green brush; every other message
// gets default handling.
LRESULT CALLBACK TintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN || message == WM_CTLCOLOREDIT)
        return reinterpret_cast<LRESULT>(g_green);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TEST(Painting, ControlsPaintOnTheBrushTheirParentGives) {
    TestMachine machine(TrueColour());
    g_green = CreateSolidBrush(kGreen);
    // The parent's own background is the 3-D face colour, so any control area not using the green
    // brush would show that instead.
    Register("Tinting", reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1), TintingProc);
    HWND parent = Popup("Tinting", 0, 0, 300, 100);
    const char* classes[] = {"Static", "Button", "Edit"};
    DWORD styles[] = {SS_LEFT, BS_AUTOCHECKBOX, ES_LEFT};
    // Controls 80 x 20 at x = 10, 110 and 210, y = 10, so the sample points land inside each.
    for (int i = 0; i < 3; ++i)
        CreateWindowExA(0, classes[i], "", WS_CHILD | WS_VISIBLE | styles[i], 10 + 100 * i, 10, 80,
                        20, parent, nullptr, nullptr, nullptr);
    PumpMessages();
    EXPECT_EQ(ScreenPixel(50, 15), kGreen);   // static
    // Right of the check box square, where only the background brush fills.
    EXPECT_EQ(ScreenPixel(170, 15), kGreen);  // beside the check box
    EXPECT_EQ(ScreenPixel(250, 15), kGreen);  // edit
    // (5, 5) is outside every control, so it shows the parent's class brush.
    EXPECT_EQ(ScreenPixel(5, 5), GetSysColor(COLOR_3DFACE));
}
