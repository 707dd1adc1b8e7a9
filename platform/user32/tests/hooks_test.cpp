#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "window_programs.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

LRESULT CALLBACK ProgramHook(int, WPARAM, LPARAM) { return 0; }

// The sink's log, without the sink's own load of the module: the hook may be
// installed while the sink is still finishing its window.
std::vector<std::string> Entries(HWND sink) {
    DWORD sinkPid = 0;
    GetWindowThreadProcessId(sink, &sinkPid);
    std::vector<std::string> out;
    std::istringstream in(TextOf(sink));
    for (std::string item; std::getline(in, item, ';');)
        if (item != "load:" + std::to_string(sinkPid)) out.push_back(item);
    return out;
}

DWORD RunToEnd(const std::string& arguments) {
    WindowProgram p(arguments);
    p.Wait();
    return p.Pid();
}

}  // namespace

TEST(Hooks, InstallErrors) {
    TestMachine machine(WithWindowFixtures());
    HMODULE module = LoadLibraryA("C:\\VYXTEST\\winhook.dll");
    auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "ShellProc")));
    ASSERT_NE(proc, nullptr);
    static const struct {
        int type;
        HOOKPROC proc;
        HINSTANCE module;
        DWORD thread;
        DWORD error;
    } cases[] = {
        {4, proc, module, 0, ERROR_INVALID_HOOK_FILTER},
        {WH_SHELL, nullptr, module, 0, 1427},
        {WH_SHELL, proc, nullptr, 0, 1428},
        {WH_SHELL, ProgramHook, module, 0, 1428},  // a program's procedure cannot be loaded elsewhere
    };
    for (const auto& c : cases) {
        SetLastError(0xdeadbeef);
        EXPECT_EQ(SetWindowsHookExA(c.type, c.proc, c.module, c.thread), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    HHOOK hook = SetWindowsHookExA(WH_SHELL, proc, module, 0);
    ASSERT_NE(hook, nullptr);
    auto value = reinterpret_cast<uintptr_t>(hook);
    EXPECT_TRUE(value != 0 && value < 0xFFFFFFFFu);
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HOOK_HANDLE));
    EXPECT_EQ(CallNextHookEx(hook, HSHELL_WINDOWCREATED, 0, 0), 0);  // outside a chain
}

// Process A (the test) installs the hook; B creates and destroys a window and
// the hook, loaded into B, posts to C's window. When a process kills itself,
// A reports its window's end.
TEST(Hooks, ShellHookRunsInEveryProcessThatMakesTopLevelWindows) {
    TestMachine machine(WithWindowFixtures());
    WindowProgram c("sink");
    HWND sink = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (sink = FindWindowA("VyxSink", nullptr)) != nullptr; }));
    HMODULE module = LoadLibraryA("C:\\VYXTEST\\winhook.dll");
    auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "ShellProc")));
    HHOOK hook = SetWindowsHookExA(WH_SHELL, proc, module, 0);
    ASSERT_NE(hook, nullptr);

    DWORD bPid = RunToEnd("cycle");
    ASSERT_TRUE(PumpUntil([&] { return Entries(sink).size() >= 4; })) << TextOf(sink);
    std::vector<std::string> e = Entries(sink);
    ASSERT_EQ(e.size(), 4u) << TextOf(sink);
    EXPECT_EQ(e[0], "load:" + std::to_string(GetCurrentProcessId()));
    EXPECT_EQ(e[1], "load:" + std::to_string(bPid));
    ASSERT_EQ(e[2].substr(0, 2), "1:");
    EXPECT_EQ(e[3], "2:" + e[2].substr(2));

    DWORD killedPid = RunToEnd("killself");
    ASSERT_TRUE(PumpUntil([&] { return Entries(sink).size() >= 7; })) << TextOf(sink);
    e = Entries(sink);
    ASSERT_EQ(e.size(), 7u) << TextOf(sink);
    EXPECT_EQ(e[4], "load:" + std::to_string(killedPid));
    ASSERT_EQ(e[5].substr(0, 2), "1:");
    EXPECT_EQ(e[6], "2:" + e[5].substr(2));  // reported here, in the hook's owner

    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    RunToEnd("cycle");
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(Entries(sink).size(), 7u) << TextOf(sink);
}

TEST(Hooks, HookOfAnEndedProcessNoLongerRuns) {
    TestMachine machine(WithWindowFixtures());
    WindowProgram c("sink");
    HWND sink = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (sink = FindWindowA("VyxSink", nullptr)) != nullptr; }));
    RunToEnd("hook");
    RunToEnd("cycle");
    // The owner's own load posted once; nothing came from B.
    PumpUntil([&] { return Entries(sink).size() > 1; }, 500);
    EXPECT_EQ(Entries(sink).size(), 1u) << TextOf(sink);
}
