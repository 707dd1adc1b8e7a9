// `vyxmachine view` on a private X server, driven with real X input
// (xdotool), as a person at the desktop would work the machine through it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gdi32/screen/screen.h"
#include "gdi32/surface/pixel_format.h"
#include "png_file.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"
#include "win32.h"
#include "x_display.h"

using vyx::testing::TestMachine;
using namespace view_test;
namespace ui = vyx::user32::ui;

// Under the sanitizers, leaks inside the X libraries (this test reads the
// view's window through them) are theirs: the same file as the view's.
extern "C" const char* __lsan_default_options() { return "suppressions=" VYX_LSAN_SUPPRESSIONS; }

namespace {

constexpr int kDialog = 170;

// Waits for `done` (the timeout only guards against a hang).
bool WaitFor(const std::function<bool()>& done, int ms = 30000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A run of `vyxmachine view`, closed as its window would be (SIGTERM is
// SDL's quit) when it goes out of scope.
class View {
public:
    View(const std::string& display, const std::vector<std::string>& options = {}) {
        pid_ = fork();
        if (pid_ == 0) {
            if (display.empty()) unsetenv("DISPLAY");
            else setenv("DISPLAY", display.c_str(), 1);
            // SDL loads the X libraries itself and unloads them when it quits, so
            // the sanitizers find their caches leaked from a module that no longer
            // has a name for a suppression to match. The view's own paths are
            // checked without X (the no-display test) and in the routing tests.
            setenv("LSAN_OPTIONS", display.empty() ? "suppressions=" VYX_LSAN_SUPPRESSIONS
                                                   : "detect_leaks=0", 1);
            std::string tool = (vyx::testing::BuiltBinaryDir() / "vyxmachine").string();
            std::vector<char*> argv{tool.data(), const_cast<char*>("view")};
            for (const std::string& o : options) argv.push_back(const_cast<char*>(o.c_str()));
            argv.push_back(nullptr);
            execv(tool.c_str(), argv.data());
            _exit(127);
        }
    }
    ~View() { Close(); }
    // The exit code.
    int Close() {
        if (pid_ <= 0) return code_;
        kill(pid_, SIGTERM);
        return Wait();
    }
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return code_;
    }

private:
    pid_t pid_ = -1;
    int code_ = -1;
};

// The X windows of views on the display, as xdotool finds them.
std::vector<unsigned long> ViewWindows(const std::string& display, size_t count) {
    std::vector<unsigned long> found;
    WaitFor([&] {
        std::istringstream out(XDoTool(display, "search --name \"^Vyx machine\""));
        found.clear();
        for (unsigned long id; out >> id;) found.push_back(id);
        return found.size() >= count;
    });
    return found;
}

// The X window shows the machine's screen, at its size or a whole multiple of it.
bool ShowsTheScreen(const Image& image) {
    vyx::gdi32::ScreenView screen = vyx::gdi32::TheScreen();
    const vyx::gdi32::Surface& s = screen.surface;
    int scale = s.width ? image.width / s.width : 0;
    if (scale < 1 || image.width != s.width * scale || image.height != s.height * scale) return false;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            COLORREF c = vyx::gdi32::DecodeRaw(s, s.Raw(x, y));
            uint32_t rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            if (image.pixels[static_cast<size_t>(y) * scale * image.width + x * scale] != rgb) return false;
        }
    return true;
}

bool ViewMatches(const std::string& display, unsigned long window) {
    return WaitFor([&] { return ShowsTheScreen(CaptureWindow(display, window)); });
}

// With VYX_SCREENSHOTS naming a folder, the view's picture goes there (the README's).
void KeepPicture(const std::string& display, unsigned long window, const char* name) {
    const char* folder = std::getenv("VYX_SCREENSHOTS");
    if (!folder) return;
    Image image = CaptureWindow(display, window);
    std::vector<BYTE> bgrx;
    for (uint32_t p : image.pixels) bgrx.insert(bgrx.end(), {BYTE(p), BYTE(p >> 8), BYTE(p >> 16), 0});
    vyx::tools::WritePng(std::string(folder) + "/" + name, image.width, image.height, bgrx.data());
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        HWND list = GetDlgItem(dialog, 1070);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 150;
        column.pszText = const_cast<char*>("Game");
        SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
        const char* rows[] = {"Racer", "Flight", "Chess"};
        for (int i = 0; i < 3; ++i) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<char*>(rows[i]);
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

std::string At(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

POINT Centre(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// What a person does at the view: runs on its own thread while the dialog's
// modal loop runs on the test's.
void WorkTheDialog(const std::string& display, unsigned long view) {
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = FindWindowA(nullptr, "View test")) != nullptr; }));
    ASSERT_TRUE(ViewMatches(display, view)) << "the view does not show the screen";
    KeepPicture(display, view, "view.png");
    std::string w = "--window " + std::to_string(view) + " ";

    RECT before{};
    GetWindowRect(dialog, &before);
    POINT caption{before.left + 40, before.top + 10};
    XDoTool(display, "mousemove " + w + At(caption) + " mousedown 1 mousemove " + w +
                         At({caption.x + 20, caption.y + 15}) + " mousemove " + w +
                         At({caption.x + 40, caption.y + 30}) + " mouseup 1");
    EXPECT_TRUE(WaitFor([&] {
        RECT now{};
        GetWindowRect(dialog, &now);
        return now.left == before.left + 40 && now.top == before.top + 30;
    })) << "the caption did not move the dialog";

    HWND list = GetDlgItem(dialog, 1070);
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    POINT onRow{row.left + 20, (row.top + row.bottom) / 2};
    ClientToScreen(list, &onRow);
    XDoTool(display, "mousemove " + w + At(onRow) + " click 1");
    EXPECT_TRUE(WaitFor([&] { return SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == 1; }));

    HWND edit = GetDlgItem(dialog, 1068);
    XDoTool(display, "mousemove " + w + At(Centre(edit)) + " click 1");
    XDoTool(display, "windowfocus " + std::to_string(view));
    XDoTool(display, "type --delay 20 \"Zo\xc3\xab\"");
    char text[32] = "";
    EXPECT_TRUE(WaitFor([&] { return GetWindowTextA(edit, text, sizeof text) == 3; }));
    EXPECT_STREQ(text, "Zo\xeb");  // in the machine's code page, 1252

    HWND box = GetDlgItem(dialog, 1071);
    XDoTool(display, "mousemove " + w + At(Centre(box)) + " click 1");
    EXPECT_TRUE(WaitFor([&] { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    // From the box, Tab leads to OK, and Enter presses it.
    XDoTool(display, "key --delay 50 Tab Return");
}

TEST(View, WithoutADisplayItSaysSoAndExits) {
    TestMachine m;
    View view("");
    EXPECT_EQ(view.Wait(), 4);
}

TEST(View, ADialogIsWorkedWithMouseAndKeyboardThroughTheView) {
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    TestMachine m;
    InitCommonControls();
    ui::SetFallback(ui::Fallback::Wait);
    MapSpareKey(x.Display(), 0x00eb);  // the keysym of e with diaeresis
    View view(x.Display());
    std::vector<unsigned long> windows = ViewWindows(x.Display(), 1);
    ASSERT_EQ(windows.size(), 1u);
    std::thread hands([&] {
        WorkTheDialog(x.Display(), windows[0]);
        // A step that failed leaves the dialog open: end it, so the test ends.
        WaitFor([] { return !FindWindowA(nullptr, "View test"); }, 10000);
        if (HWND left = FindWindowA(nullptr, "View test")) PostMessageA(left, WM_COMMAND, IDCANCEL, 0);
    });
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kDialog), nullptr, DialogProc, 0);
    hands.join();
    EXPECT_EQ(result, IDOK);
    std::vector<ui::Shown> shown = ui::ReadShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().caption, "View test");
    EXPECT_EQ(shown.back().controls[1068], "Zo\xeb");
    EXPECT_EQ(shown.back().checks[1071], 1);
    EXPECT_EQ(view.Close(), 0);
}

// Serves this thread's messages while waiting for `done`.
bool PumpUntil(const std::function<bool()>& done) {
    return WaitFor([&] {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        return done();
    });
}

POINT g_pressed{-1, -1};  // where the last press landed, in client coordinates

LRESULT CALLBACK PressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) g_pressed = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(View, SeveralViewsOneScaledShowTheScreenAndFollowItsModeChanges) {
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    TestMachine m;
    WNDCLASSA wc{};
    wc.lpfnWndProc = PressProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "ViewPress";
    RegisterClassA(&wc);
    HWND target = CreateWindowExA(0, "ViewPress", "Press here", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300,
                                  200, nullptr, nullptr, nullptr, nullptr);
    View plain(x.Display()), scaled(x.Display(), {"--scale", "2"});
    std::vector<unsigned long> windows = ViewWindows(x.Display(), 2);
    ASSERT_EQ(windows.size(), 2u);
    // Tell them apart by size, once both can be read: the scaled one is twice the screen's width.
    auto width = [&](unsigned long window) { return CaptureWindow(x.Display(), window).width; };
    ASSERT_TRUE(WaitFor([&] { return width(windows[0]) > 0 && width(windows[1]) > 0; }));
    if (width(windows[0]) > width(windows[1])) std::swap(windows[0], windows[1]);
    // Side by side: X keeps no copy of a covered window's pixels.
    XDoTool(x.Display(), "windowmove " + std::to_string(windows[1]) + " 0 0");
    XDoTool(x.Display(), "windowmove " + std::to_string(windows[0]) + " 2100 0");
    std::string mismatch;
    auto both = [&](int width, int height) {
        for (int scale : {1, 2}) {
            Image image = CaptureWindow(x.Display(), windows[static_cast<size_t>(scale - 1)]);
            if (image.width != width * scale || image.height != height * scale || !ShowsTheScreen(image)) {
                mismatch = "the view at scale " + std::to_string(scale) + " is " + std::to_string(image.width) +
                           "x" + std::to_string(image.height);
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(PumpUntil([&] { return both(1024, 768); })) << mismatch;

    // A press at a point of the scaled window lands on the machine's point it shows.
    POINT inside{37, 21}, screen = inside;
    ClientToScreen(target, &screen);
    XDoTool(x.Display(), "mousemove --window " + std::to_string(windows[1]) + " " +
                             At({2 * screen.x + 1, 2 * screen.y + 1}) + " click 1");
    EXPECT_TRUE(PumpUntil([&] { return g_pressed.x == inside.x && g_pressed.y == inside.y; }))
        << "pressed at " << g_pressed.x << "," << g_pressed.y;

    struct Mode {
        DWORD width, height, bits;
    } modes[] = {{800, 600, 16}, {640, 480, 8}};
    for (const Mode& mode : modes) {
        DEVMODEA record{};
        record.dmSize = sizeof record;
        record.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
        record.dmPelsWidth = mode.width;
        record.dmPelsHeight = mode.height;
        record.dmBitsPerPel = mode.bits;
        ASSERT_EQ(ChangeDisplaySettingsA(&record, 0), DISP_CHANGE_SUCCESSFUL);
        EXPECT_TRUE(PumpUntil([&] { return both(static_cast<int>(mode.width), static_cast<int>(mode.height)); }))
            << mode.width << "x" << mode.height << "x" << mode.bits << ": " << mismatch;
    }
    DestroyWindow(target);
    EXPECT_EQ(plain.Close(), 0);
    EXPECT_EQ(scaled.Close(), 0);
}

}  // namespace

