// Windows and messages across the processes of one machine.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "message_log.h"
#include "window_programs.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// Collects the top-level windows owned by process pid. The lambda has no captures so that it
// converts to the enumeration callback, and the search state travels through LPARAM instead.
std::vector<HWND> TopLevelOf(DWORD pid) {
    struct Search {
        DWORD pid;
        std::vector<HWND> found;
    } search{pid, {}};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == s->pid) s->found.push_back(w);
            // TRUE keeps the enumeration going over every window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

// What one process sees of another's windows; after the process ends they
// are gone.
TEST(Transport, WindowsOfAnotherProcessAreVisibleUntilItEnds) {
    TestMachine machine(WithWindowFixtures());
    WindowProgram p("windows 2");
    ASSERT_TRUE(p.Started());
    HWND first = nullptr;
    // Class lookup ignores case, so "vyxplain" finds the "VyxPlain" windows. Both windows must
    // exist before the checks run.
    ASSERT_TRUE(PumpUntil([&] { return (first = FindWindowA("vyxplain", "plain 0")) != nullptr &&
                                       FindWindowA(nullptr, "plain 1"); }));
    DWORD pid = 0;
    DWORD tid = GetWindowThreadProcessId(first, &pid);
    EXPECT_EQ(pid, p.Pid());
    EXPECT_NE(tid, 0u);
    EXPECT_EQ(TopLevelOf(pid).size(), 2u);
    EXPECT_EQ(GetTopWindow(nullptr), FindWindowA(nullptr, "plain 1"));  // the newest on top
    HWND child = GetDlgItem(first, 7);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), first);
    EXPECT_EQ(TextOf(child), "child");
    // 7 is the length of the title "plain 0".
    EXPECT_EQ(GetWindowTextLengthA(first), 7);
    char cls[16];
    // 8 is the length of "VyxPlain" without its terminator.
    EXPECT_EQ(GetClassNameA(child, cls, sizeof cls), 8);
    EXPECT_STREQ(cls, "VyxPlain");
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_FALSE(IsWindowVisible(child));
    RECT r;
    EXPECT_TRUE(GetWindowRect(child, &r));
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.bottom, 16);
    // Sends are answered by the other process; the text crosses both ways.
    EXPECT_TRUE(SetWindowTextA(first, "renamed"));
    char buffer[5];
    // A 5-byte buffer holds four characters and the terminator, so the answer is 4 and the text is
    // "rena".
    EXPECT_EQ(SendMessageA(first, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_STREQ(buffer, "rena");
    EXPECT_EQ(TextOf(first), "renamed");
    // SWP_NOSIZE keeps the size and changes only the z-order and the position, to (1, 1).
    EXPECT_TRUE(SetWindowPos(first, HWND_BOTTOM, 1, 1, 0, 0, SWP_NOSIZE));
    EXPECT_TRUE(GetWindowRect(first, &r));
    EXPECT_EQ(r.left, 1);

    // End terminates the program and waits for it, so the checks below run after its windows are
    // gone.
    p.End();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(TopLevelOf(pid).empty());
    EXPECT_EQ(FindWindowA("VyxPlain", nullptr), nullptr);
    // Calls on the dead handles fail quietly: a send answers 0 and a post returns FALSE.
    EXPECT_EQ(SendMessageA(first, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(first, WM_APP, 0, 0));
}

TEST(Transport, HandlesAreUniqueAcrossProcesses) {
    TestMachine machine(WithWindowFixtures());
    WindowProgram a("windows 40");
    WindowProgram b("windows 40");
    RegisterSpyClass();
    std::set<HWND> all;
    for (int i = 0; i < 40; ++i) {
        HWND w = CreateWindowExA(0, "Spy", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        all.insert(w);
        auto value = reinterpret_cast<uintptr_t>(w);
        // Every handle is nonzero and lies below the 32-bit all-ones value.
        EXPECT_TRUE(value != 0 && value < 0xFFFFFFFFu);
    }
    ASSERT_TRUE(PumpUntil([&] {
        return TopLevelOf(a.Pid()).size() == 40 && TopLevelOf(b.Pid()).size() == 40;
    }));
    for (HWND w : TopLevelOf(a.Pid())) all.insert(w);
    for (HWND w : TopLevelOf(b.Pid())) all.insert(w);
    // 40 windows from each of three processes: a handle shared between any two of them would leave
    // the set under 120.
    EXPECT_EQ(all.size(), 120u);
}

namespace {

// The sink program's window, found by its class "VyxSink".
HWND g_sink;
// AnswerProc sets this to whether it ran inside a sent message.
bool g_nestedServed;

LRESULT CALLBACK AnswerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_APP + 3) {
        g_nestedServed = InSendMessage();
        // The answer is ten times wParam, so the reply shows which value reached it.
        return static_cast<LRESULT>(wp) * 10;
    }
    return DefWindowProcA(w, m, wp, lp);
}

}  // namespace

// The receiver sends back to the sender while the sender waits for its answer.
TEST(Transport, SendAcrossProcessesServesSendsToTheWaitingSender) {
    TestMachine machine(WithWindowFixtures());
    WindowProgram sink("sink");
    ASSERT_TRUE(PumpUntil([&] { return (g_sink = FindWindowA("VyxSink", nullptr)) != nullptr; }));
    WNDCLASSA wc{};
    wc.lpfnWndProc = AnswerProc;
    wc.lpszClassName = "Answer";
    RegisterClassA(&wc);
    HWND mine = CreateWindowExA(0, "Answer", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // mine travels to the sink as lParam. g_nestedServed being set shows that AnswerProc was
    // reached by a send while this thread still waited in SendMessageA.
    EXPECT_EQ(SendMessageA(g_sink, WM_APP + 2, 4, reinterpret_cast<LPARAM>(mine)), 41);
    EXPECT_TRUE(g_nestedServed);
    sink.End();
    // Once the sink has ended, the same send returns 0 instead of blocking.
    EXPECT_EQ(SendMessageA(g_sink, WM_APP + 2, 4, reinterpret_cast<LPARAM>(mine)), 0);
}
