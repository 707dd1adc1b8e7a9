// `vyxmachine view` on a private X server, driven with real X input
// (xdotool), as a person at the desktop would work the machine through it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gdi32/screen/screen.h"
#include "machine/paths.h"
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
    auto sideBySide = [&] {
        XDoTool(x.Display(), "windowmove " + std::to_string(windows[1]) + " 0 0");
        XDoTool(x.Display(), "windowmove " + std::to_string(windows[0]) + " 2100 0");
    };
    sideBySide();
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
        // Once both have the new size, side by side again: SDL may put a
        // window it resizes back where it first placed it, over the other.
        EXPECT_TRUE(PumpUntil([&] {
            return width(windows[0]) == static_cast<int>(mode.width) && width(windows[1]) == 2 * static_cast<int>(mode.width);
        }));
        sideBySide();
        EXPECT_TRUE(PumpUntil([&] { return both(static_cast<int>(mode.width), static_cast<int>(mode.height)); }))
            << mode.width << "x" << mode.height << "x" << mode.bits << ": " << mismatch;
    }
    DestroyWindow(target);
    EXPECT_EQ(plain.Close(), 0);
    EXPECT_EQ(scaled.Close(), 0);
}

// A control of a property sheet's shown page, or of a dialog, from any process.
HWND ControlOf(HWND dialog, int id) {
    if (HWND control = GetDlgItem(dialog, id)) return control;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[16] = "";
        GetClassNameA(c, cls, sizeof cls);
        if (std::string(cls) != "#32770" || !IsWindowVisible(c)) continue;
        if (HWND control = GetDlgItem(c, id)) return control;
    }
    return nullptr;
}

// The titles of the visible top-level windows, for a failure's message.
std::string Titles() {
    std::string titles;
    EnumWindows(
        [](HWND w, LPARAM out) {
            char text[128] = "";
            if (IsWindowVisible(w) && GetWindowTextA(w, text, sizeof text))
                *reinterpret_cast<std::string*>(out) += std::string("\"") + text + "\" ";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&titles));
    return titles;
}

// Starts a program inside the machine; the process (null when it did not start).
HANDLE Start(const std::string& line) {
    std::string command = line;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return nullptr;
    CloseHandle(started.hThread);
    return started.hProcess;
}

// The road a user takes to the Setting Manager page, walked through the view
// with X input only: the Display properties on Settings, Advanced..., the
// page's tab, a tag chosen in the list, its check box, and a new tag named in
// the Add dialog.
TEST(View, TheSettingManagerPageIsWorkedThroughTheView) {
    XServer x;
    ASSERT_FALSE(x.Display().empty());
    TestMachine m(vyx::testing::DescriptionBuilder()
                      .Install("C:\\WINDOWS\\rundll32.exe", "rundll32.exe")
                      .Install("C:\\WINDOWS\\SYSTEM\\desk.cpl", "desk.cpl"));
    std::string setup = vyx::machine::WindowsPathForHost(vyx::testing::BuiltBinaryDir() / "vyxsetup.exe");
    HANDLE installation = Start("\"" + setup + "\"");
    ASSERT_NE(installation, nullptr);
    WaitForSingleObject(installation, INFINITE);
    CloseHandle(installation);
    std::string script = (m.Root() / "wait.txt").string();
    std::ofstream(script) << "wait\n";  // the control panel's dialogs wait for the person
    setenv("VYX_UI_SCRIPT", script.c_str(), 1);
    HANDLE controlPanel = Start("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3");
    unsetenv("VYX_UI_SCRIPT");
    ASSERT_NE(controlPanel, nullptr);
    // Ended however the test goes.
    std::unique_ptr<void, void (*)(HANDLE)> ending(controlPanel, [](HANDLE process) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
    });
    View view(x.Display());
    std::vector<unsigned long> windows = ViewWindows(x.Display(), 1);
    ASSERT_EQ(windows.size(), 1u);
    std::string w = "--window " + std::to_string(windows[0]) + " ";
    auto click = [&](POINT at) { XDoTool(x.Display(), "mousemove " + w + At(at) + " click 1"); };

    HWND display = nullptr, advanced = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        display = FindWindowA(nullptr, "Display Properties");
        return display && (advanced = ControlOf(display, 1802)) && IsWindowVisible(advanced);
    }));
    ASSERT_TRUE(ViewMatches(x.Display(), windows[0])) << "the view does not show the screen";
    HWND sheet = nullptr;
    click(Centre(advanced));
    ASSERT_TRUE(WaitFor([&] { return (sheet = FindWindowA(nullptr, "Vyx Graphics Adapter Properties")) != nullptr; }))
        << "Advanced... opened no sheet; shown: " << Titles();

    HWND tabs = nullptr;
    for (HWND c = GetWindow(sheet, GW_CHILD); c && !tabs; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[32] = "";
        GetClassNameA(c, cls, sizeof cls);
        if (std::string(cls) == WC_TABCONTROLA) tabs = c;
    }
    ASSERT_NE(tabs, nullptr);
    RECT strip{};
    GetWindowRect(tabs, &strip);
    click({strip.left + 110, strip.top + 9});  // the second tab, beside "General"
    HWND list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == 1 && (list = ControlOf(sheet, 1052)) && IsWindowVisible(list);
    })) << "the Setting Manager tab was not chosen";

    RECT rows{};
    GetWindowRect(list, &rows);
    click({rows.left + 40, rows.top + 2 + 16 * 2 + 8});  // the third row
    EXPECT_TRUE(WaitFor([&] { return SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == 2; }));
    HWND enable = ControlOf(sheet, 1058);
    ASSERT_NE(enable, nullptr);
    LRESULT was = SendMessageA(enable, BM_GETCHECK, 0, 0);
    click(Centre(enable));
    EXPECT_TRUE(WaitFor([&] { return SendMessageA(enable, BM_GETCHECK, 0, 0) != was; }));

    LRESULT tags = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    click(Centre(ControlOf(sheet, 1053)));  // Add Normal Tag
    HWND add = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (add = FindWindowA(nullptr, "Setting Manager")) != nullptr; }));
    XDoTool(x.Display(), "windowfocus " + std::to_string(windows[0]));
    XDoTool(x.Display(), "type --delay 30 Racing");
    char name[32] = "";
    EXPECT_TRUE(WaitFor([&] { return GetWindowTextA(GetDlgItem(add, 1068), name, sizeof name) == 6; }));
    EXPECT_STREQ(name, "Racing");
    XDoTool(x.Display(), "key Return");
    EXPECT_TRUE(WaitFor([&] { return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == tags + 1; }))
        << "no new tag in the list";
    EXPECT_EQ(view.Close(), 0);
}

}  // namespace

