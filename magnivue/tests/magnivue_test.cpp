// Magnivue started as a real process in a machine: the support query and its
// device, the values it publishes, its hidden frame, the close from another
// process, and each way its start can end early.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "registry_faults.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_record.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

namespace {

constexpr const char* kProgram = "C:\\Vyx\\magnivue.exe";
constexpr const char* kZoomKey = "Software\\Vyx\\zoominout";
constexpr const char* kWarningText = "TV Zoom In/Out utility \n can't be supported at this mode!";

// Installs the built magnivue.exe at kProgram and, unless module is null, the named built file as
// msgtrap.dll beside it. Passing another file, such as noquery.dll, puts a different module under
// that name.
DescriptionBuilder Installed(const char* module = "msgtrap.dll") {
    DescriptionBuilder d;
    d.Install(kProgram, "magnivue.exe");
    if (module) d.Install("C:\\Vyx\\msgtrap.dll", module);
    return d;
}

// A started Magnivue; one still running when the test lets go of it is ended.
class Started {
public:
    // The command line is the program path plus a space and the arguments. If CreateProcessA
    // fails, process stays null and pid stays 0, which callers check.
    Started(const std::string& arguments, const char* currentDirectory = nullptr) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        std::string line = std::string(kProgram) + (arguments.empty() ? "" : " " + arguments);
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            currentDirectory, &startup, &info))
            return;
        // Only the process is waited on, so the thread handle is closed at once.
        CloseHandle(info.hThread);
        process = info.hProcess;
        pid = info.dwProcessId;
    }
    ~Started() {
        if (!process) return;
        // A process still running is killed with exit code 1 so that it does not outlive the test.
        if (!HasEnded()) TerminateProcess(process, 1);
        CloseHandle(process);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool HasEnded() const { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }
    // Waits at most 20 seconds.
    bool Ends() const { return WaitForSingleObject(process, 20000) == WAIT_OBJECT_0; }
    DWORD ExitCode() const {
        // 99 stays when the exit code cannot be read.
        DWORD code = 99;
        GetExitCodeProcess(process, &code);
        return code;
    }

    HANDLE process = nullptr;
    DWORD pid = 0;
};

template <typename Condition>
bool WaitFor(Condition condition) {
    // Polls up to 400 times, 25 ms apart (about 10 seconds), and returns false if the condition
    // never held.
    for (int i = 0; i < 400; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

std::optional<DWORD> ZoomValue(const char* name) {
    HKEY key = nullptr;
    // Any non-zero status means the key could not be opened and gives nullopt.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kZoomKey, 0, KEY_READ, &key)) return std::nullopt;
    DWORD value = 0, size = sizeof value, type = 0;
    LONG status =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // A missing value and a value of another type both read as nullopt, so tests can tell "written
    // as 0" from "never written".
    if (status != ERROR_SUCCESS || type != REG_DWORD) return std::nullopt;
    return value;
}

// The device the zoom hook module was last asked about (it publishes it).
std::string AskedDevice() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kZoomKey, 0, KEY_READ, &key)) return "(no key)";
    // "(no key)" marks a key that cannot be opened. "(not asked)" stays when the value is absent,
    // because only a successful query overwrites the buffer.
    char text[64] = "(not asked)";
    DWORD size = sizeof text;
    RegQueryValueExA(key, "ZoomDevice", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return text;
}

HWND FrameOf(DWORD pid) {
    // The window is found by its title, and it counts only when it belongs to process pid, so a
    // window with that title from another process gives null.
    HWND frame = FindWindowA(nullptr, "Magnivue");
    DWORD owner = 0;
    if (frame) GetWindowThreadProcessId(frame, &owner);
    return owner == pid ? frame : nullptr;
}

int WarningsShownBy(DWORD pid) {
    int count = 0;
    for (const ui::Shown& s : ui::ReadShown())
        if (s.kind == "messagebox" && s.pid == pid && s.caption == "Warning!") ++count;
    return count;
}

int BoxesShownBy(DWORD pid) {
    int count = 0;
    // Counts every record of this process except "step" records.
    for (const ui::Shown& s : ui::ReadShown()) count += s.kind != "step" && s.pid == pid;
    return count;
}

// How one start went: whether its frame came up (it was closed from here
// then) and how many warnings it showed (answered at once by their default
// button).
struct Outcome {
    // ran is set when the frame came up, warnings counts the warning boxes, and ended is set when
    // the process exited within Ends' 20 seconds.
    bool ran = false;
    int warnings = 0;
    bool ended = false;
};

Outcome StartAndClose(const std::string& arguments, const char* currentDirectory = nullptr) {
    Started run(arguments, currentDirectory);
    Outcome out;
    // A start that failed gives an Outcome that is all false and zero.
    if (!run.process) return out;
    HWND frame = nullptr;
    // Waits until the frame appears or the process ends, whichever comes first, because a start
    // that warns and ends never shows a frame.
    WaitFor([&] {
        frame = FrameOf(run.pid);
        return frame || run.HasEnded();
    });
    if (frame) {
        out.ran = true;
        // Answered once the program's loop runs: its start is over.
        SendMessageA(frame, WM_NULL, 0, 0);
        EXPECT_FALSE(IsWindowVisible(frame)) << "the frame stays hidden";
        // Posting the close does not wait for it; Ends then waits for the process to exit.
        PostMessageA(frame, WM_CLOSE, 0, 0);
    }
    out.ended = run.Ends();
    // Warnings are counted after the exit, so every box of this start is already in the record.
    out.warnings = WarningsShownBy(run.pid);
    return out;
}

}  // namespace

TEST(Magnivue, RunsHiddenWithItsValuesPublishedAndTakesItsHandleBackWhenClosed) {
    TestMachine m(Installed());
    Started run("");
    ASSERT_NE(run.process, nullptr);
    // The published handle is polled, and it becomes non-zero only once OnCreate has written it.
    ASSERT_TRUE(WaitFor([&] { return ZoomValue("HWndMagnivue").value_or(0) != 0; }));
    // The 32-bit value is widened back into a window handle.
    HWND frame = reinterpret_cast<HWND>(static_cast<uintptr_t>(*ZoomValue("HWndMagnivue")));
    SendMessageA(frame, WM_NULL, 0, 0);  // its start is over once its loop answers

    EXPECT_EQ(frame, FrameOf(run.pid)) << "the main frame's handle";
    EXPECT_FALSE(IsWindowVisible(frame));
    LONG style = GetWindowLongA(frame, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME)) << "a plain pop-up";
    EXPECT_NE(GetDlgItem(frame, 0xE800), nullptr) << "its tool bar";
    EXPECT_NE(GetDlgItem(frame, 0xE801), nullptr) << "its status bar";
    // A start that ran leaves these four values at 0; QueryZoom was 1 only until OnCreate reset
    // it.
    for (const char* zero : {"QueryZoom", "HWndSelector", "HWndMouseHook", "HWndMsgTrap"})
        EXPECT_EQ(ZoomValue(zero), std::optional<DWORD>(0)) << zero;
    // With an empty command line, the module is asked about the default device.
    EXPECT_EQ(AskedDevice(), "\\\\.\\Display1") << "no command line";
    EXPECT_EQ(BoxesShownBy(run.pid), 0);

    PostMessageA(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.Ends());
    EXPECT_EQ(run.ExitCode(), 0u);
    // Closing writes 0 to HWndMagnivue rather than deleting the value.
    EXPECT_EQ(ZoomValue("HWndMagnivue"), std::optional<DWORD>(0));
    EXPECT_FALSE(IsWindow(frame));

    // Its settings live below the framework's default key: the recent files.
    HKEY recent = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER,
                            "Software\\Vyx Framework Applications\\magnivue\\Recent File List", 0,
                            KEY_READ, &recent),
              ERROR_SUCCESS);
    RegCloseKey(recent);
}

TEST(Magnivue, AsksAboutTheDeviceTheWholeCommandLineNames) {
    // The first display cannot zoom; the second (800 x 600) can.
    DescriptionBuilder d = Installed();
    // Setting "none" for adapter 1 makes the module answer no for Display1, so only the second
    // monitor's device supports zoom.
    d.Set("adapter 1", "tv_zoom_modes", "none")
        .Set("adapter 2", "description", "Second")
        .Set("monitor 2", "adapter", "2")
        .Set("monitor 2", "rect", "1024 0 1824 600");
    TestMachine m(d);
    // Each case gives the arguments, the device the module should then have been asked about, and
    // whether the frame comes up.
    struct Case {
        const char* arguments;
        const char* asked;
        bool runs;
    } cases[] = {
        {"", "\\\\.\\Display1", false},
        {"\\\\.\\DISPLAY2", "\\\\.\\DISPLAY2", true},
        {"\\\\.\\DISPLAY2 now", "\\\\.\\DISPLAY2 now", false},
    };
    for (const Case& c : cases) {
        Outcome out = StartAndClose(c.arguments);
        EXPECT_TRUE(out.ended) << c.arguments;
        // AskedDevice is read after each start has ended, so it shows that start's query.
        EXPECT_EQ(AskedDevice(), c.asked) << c.arguments;
        EXPECT_EQ(out.ran, c.runs) << c.arguments;
        EXPECT_EQ(out.warnings, c.runs ? 0 : 1) << c.arguments;
    }
    std::vector<ui::Shown> shown = ui::ReadShown();
    ASSERT_FALSE(shown.empty());
    // The last record is the warning from the third case, which was the last start.
    const ui::Shown& warning = shown.back();
    EXPECT_EQ(warning.text, kWarningText);
    EXPECT_EQ(warning.style, DWORD(MB_OK));
    // The owner is 0 because the box is shown with no parent window.
    EXPECT_EQ(warning.owner, 0u);
    EXPECT_EQ(warning.buttons, std::vector<std::string>{"OK"});
}

TEST(Magnivue, TakesOnlyTheZoomModuleBesideItAndAModuleThatCannotBeAskedAllowsZoom) {
    struct Case {
        const char* what;
        const char* besideIt;   // built file installed as C:\Vyx\msgtrap.dll
        const char* elsewhere;  // ... as C:\Other\msgtrap.dll, the current directory
        const char* tvZoomModes;
        bool runs;
    } cases[] = {
        {"the module answers yes", "msgtrap.dll", nullptr, nullptr, true},
        {"the module answers no", "msgtrap.dll", nullptr, "none", false},
        {"no module", nullptr, nullptr, nullptr, false},
        {"a module only in the current directory", nullptr, "msgtrap.dll", nullptr, false},
        {"a module without SupportTVZoom", "noquery.dll", nullptr, "none", true},
    };
    for (const Case& c : cases) {
        DescriptionBuilder d = Installed(c.besideIt);
        if (c.elsewhere) d.Install("C:\\Other\\msgtrap.dll", c.elsewhere);
        if (c.tvZoomModes) d.Set("adapter 1", "tv_zoom_modes", c.tvZoomModes);
        TestMachine m(d);
        // The current directory must exist for CreateProcessA to start the program in it.
        std::filesystem::create_directories(m.DriveC() / "Other");
        // The program starts in C:\Other, so a msgtrap.dll there sits in the current directory;
        // the fourth case shows that such a module is not loaded.
        Outcome out = StartAndClose("", "C:\\Other");
        EXPECT_TRUE(out.ended) << c.what;
        EXPECT_EQ(out.ran, c.runs) << c.what;
        EXPECT_EQ(out.warnings, c.runs ? 0 : 1) << c.what;
        // Set before the query; a start that ends there leaves it so.
        EXPECT_EQ(ZoomValue("QueryZoom"), std::optional<DWORD>(c.runs ? 0 : 1)) << c.what;
        // A start that ran leaves HWndMagnivue at 0 after closing, while one that ended at the
        // query never wrote it.
        EXPECT_EQ(ZoomValue("HWndMagnivue"), c.runs ? std::optional<DWORD>(0) : std::nullopt)
            << c.what;
    }
}

TEST(Magnivue, ASecondStartWhileTheWarningShowsEndsSilently) {
    TestMachine m(Installed().Set("adapter 1", "tv_zoom_modes", "none"));
    // The first start's warning stays until this test answers it.
    std::filesystem::path script = m.Root() / "hold.txt";
    std::ofstream(script) << "pause 60000\npause 60000\n";
    // The script is in the environment only while the first process is created, so the second
    // start gets none.
    setenv("VYX_UI_SCRIPT", script.c_str(), 1);
    Started first("");
    unsetenv("VYX_UI_SCRIPT");
    ASSERT_NE(first.process, nullptr);
    HWND box = nullptr;
    // "#32770" is the dialog window class, so this finds the first start's message box by class
    // and caption.
    ASSERT_TRUE(WaitFor([&] { return (box = FindWindowA("#32770", "Warning!")) != nullptr; }));

    Started second("");
    ASSERT_NE(second.process, nullptr);
    EXPECT_TRUE(second.Ends());
    // The second start saw the first box's caption in Warn and showed nothing.
    EXPECT_EQ(BoxesShownBy(second.pid), 0);
    EXPECT_TRUE(IsWindow(box)) << "the first warning still shows";

    // Posting IDOK answers the box as its OK button would, which lets the first start end.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(first.Ends());
    EXPECT_EQ(WarningsShownBy(first.pid), 1);
}

TEST(Magnivue, RunsWithoutTheKeyAndEndsSilentlyWhenTheKeyTakesNoQueryZoom) {
    {
        TestMachine m(Installed());
        // With the key refused, ZoomKey is not open, so InitInstance skips the QueryZoom write and
        // goes on to run.
        magnivue::testing::RefuseKey(m.Root(), "zoominout");
        Outcome out = StartAndClose("");
        EXPECT_TRUE(out.ran && out.ended);
        // Nothing could create the key, so the module had nowhere to publish the device either.
        EXPECT_EQ(AskedDevice(), "(no key)");
    }
    {
        TestMachine m(Installed());
        // The key opens, but writing QueryZoom fails, so InitInstance returns FALSE before the
        // query and without any box.
        magnivue::testing::RefuseValue(m.Root(), "QueryZoom");
        Started run("");
        ASSERT_NE(run.process, nullptr);
        EXPECT_TRUE(run.Ends());
        EXPECT_EQ(BoxesShownBy(run.pid), 0);
        EXPECT_EQ(AskedDevice(), "(not asked)") << "ended before the query";
        // The frame was never created, so HWndMagnivue was never written.
        EXPECT_EQ(ZoomValue("HWndMagnivue"), std::nullopt);
    }
}
