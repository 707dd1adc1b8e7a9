// Whole runs through the Display control panel with real processes: the
// control panel (rundll32.exe with desk.cpl) hosting the TV page module,
// and telestart.exe driving it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "chipfamily.h"
#include "fingerprints.h"
#include "telestart.h"
#include "tv_machines.h"

namespace telestart_test {
namespace {

// Sheet caption for the one adapter of TvMachine; the two-adapter test checks the second adapter's
// own description instead.
constexpr const char* kAdapterTitle = "Vyx Graphics Adapter";

// A 9x machine with TV output, the control panel and the suite installed;
// its clock runs 10 times faster (a missing window costs 0.5 s, not 5).
class DisplayRoad : public ::testing::Test {
protected:
    void Make(DescriptionBuilder d) {
        d.Set("machine", "clock_scale", "10");
        machine_ = std::make_unique<TestMachine>(d);
        // Setup must succeed first, so that the TV page module is installed where the census finds
        // it.
        ASSERT_EQ(RunBuiltProgram("vyxsetup.exe"), 0);
        // The control panel that Telestart starts inherits the script: its
        // sheets stay open for the test to look at.
        std::string script = (machine_->Root() / "wait.txt").string();
        std::ofstream(script) << "wait\n";
        // Overwrite flag 1 replaces the value set by an earlier Make in the same test's loop.
        setenv("VYX_UI_SCRIPT", script.c_str(), 1);
    }
    void TearDown() override {
        // Also ends control panels left open when an ASSERT returned before a loop's own
        // EndProcessesOf.
        EndProcessesOf("rundll32.exe");
        unsetenv("VYX_UI_SCRIPT");
    }

    std::unique_ptr<TestMachine> machine_;
};

bool WaitFor(const std::function<bool()>& done) {
    // 400 checks 25 ms apart: gives up after about 10 s.
    for (int i = 0; i < 400; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

void OpenControlPanel(const char* tab) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    // The tab after the two commas picks the page the control panel opens on; the Background test
    // passes "0".
    std::string command = std::string("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,") + tab;
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &started));
    // Handles are closed at once; the process is later found and ended by name.
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
}

TEST_F(DisplayRoad, FromClosedDisplayPropertiesToTheTvTab) {
    for (const char* os : {"98", "me"}) {
        SCOPED_TRACE(os);
        Make(TvMachine(os));
        // RunTelestart gives the exit code, so 0 means Run answered 1 and a road was taken.
        EXPECT_EQ(RunTelestart(), 0);
        HWND sheet = SheetTitled(kAdapterTitle);
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(ShowsTvPage(sheet));
        EXPECT_TRUE(MessageBoxes().empty());
        // Ended inside the loop, so the next system's run starts with no control panel open.
        EndProcessesOf("rundll32.exe");
    }
}

TEST_F(DisplayRoad, Windows95TurnsTheDisplayPropertiesThemselves) {
    Make(TvMachine("95"));
    EXPECT_EQ(RunTelestart(), 0);
    // On 95 the sheet is found by its frame's children, not by its caption.
    HWND sheet = FindTopLevelDialog([](HWND top) { return MatchesFingerprint(top, kPropertySheetFrame); });
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(ShowsTvPage(sheet));
}

TEST_F(DisplayRoad, OpenOnBackgroundNoSecondControlPanelIsStarted) {
    for (const char* os : {"98", "me"}) {
        SCOPED_TRACE(os);
        Make(TvMachine(os));
        OpenControlPanel("0");
        // Telestart starts only after exactly one control panel shows the Display sheet, so the
        // count checked afterwards can show that no second one was started.
        ASSERT_TRUE(WaitFor([] { return ProcessesOf("rundll32.exe").size() == 1 && SheetTitled("Display"); }));
        EXPECT_EQ(RunTelestart(), 0);
        EXPECT_EQ(ProcessesOf("rundll32.exe").size(), 1u);
        HWND sheet = SheetTitled(kAdapterTitle);
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(ShowsTvPage(sheet));
        EndProcessesOf("rundll32.exe");
    }
}

TEST_F(DisplayRoad, AVisibleTvPageIsOnlyBroughtToTheFront) {
    Make(TvMachine("98"));
    ASSERT_EQ(RunTelestart(), 0);
    HWND sheet = SheetTitled(kAdapterTitle);
    ASSERT_NE(sheet, nullptr);
    // Another top-level dialog is put in front, so the final check shows that Telestart raised the
    // sheet.
    SetForegroundWindow(FindTopLevelDialog([&](HWND top) { return top != sheet; }));
    Telestart telestart;
    EXPECT_EQ(telestart.Run(), 1);
    // No poll round at all: the visible page is found without waiting.
    EXPECT_EQ(telestart.PollRoundsTaken(), 0);
    EXPECT_EQ(GetForegroundWindow(), sheet);
    EXPECT_EQ(ProcessesOf("rundll32.exe").size(), 1u);
}

TEST_F(DisplayRoad, TwoAdaptersTheSecondsSheetOpens) {
    DescriptionBuilder d = TvMachine("98");
    // Adapter 2 gets its own monitor, 1024 pixels to the right of the first, and its own
    // description, by which its sheet is told apart.
    d.Set("adapter 1", "output_code", "1")
        .Set("adapter 2", "device", "\\\\.\\DISPLAY2")
        .Set("adapter 2", "description", "Vyx Graphics Adapter TV")
        .Set("adapter 2", "output_code", "0x1002")
        .Set("monitor 2", "adapter", "2")
        .Set("monitor 2", "rect", "1024 0 2048 768");
    Make(d);
    EXPECT_EQ(RunTelestart(), 0);
    HWND sheet = SheetTitled("Vyx Graphics Adapter TV");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(ShowsTvPage(sheet));
}

TEST_F(DisplayRoad, AFirstGenerationAdapterTakesItsOwnHandlerKey) {
    char pci[16];
    // Built from the first q1 entry of the chip table, so the adapter belongs to the first
    // generation; eight hex digits after 0x fit the 16-byte buffer.
    std::snprintf(pci, sizeof pci, "0x%08x", unsigned(MakePciId(ChipTable().vendorId, ChipTable().q1[0])));
    Make(TvMachine("98").Set("adapter 1", "pci_id", pci));
    EXPECT_EQ(RunTelestart(), 0);
    HWND sheet = SheetTitled(kAdapterTitle);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(ShowsTvPage(sheet));
}

}  // namespace
}  // namespace telestart_test
