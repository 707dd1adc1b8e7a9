// Several processes loading Tagwell at the same moment: exactly one of them
// installs the shell hook.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gamerun_machine.h"
#include "statusvalues.h"

using namespace gamerun_test;

// Each of three rounds starts six racers together, waits until every racer has written its
// verdict, then checks that there is one owner, that the hook handle is set, and that it is
// cleared again once all racers have exited.
TEST(HookRace, ExactlyOneOfManyStartingProcessesInstallsTheHook) {
    DescriptionBuilder d = GameRunDescription();
    d.Install("C:\\race\\hookracer.exe", "hookracer.exe");
    GameRunMachine m(d);
    ASSERT_TRUE(m.Install());
    // The racers find tagwell.dll where the installation put it.
    ASSERT_TRUE(CopyFileA("C:\\Program Files\\Vyx\\utility\\tagwell.dll", "C:\\race\\tagwell.dll",
                          FALSE));
    constexpr int kRacers = 6;
    for (int round = 0; round < 3; ++round) {
        // Zeroed at the start of each round, so a nonzero handle at the check below can only come
        // from this round's owner.
        m.WriteStatusNumber(kHookHandle, 0);
        // A stale "go", "done" or result file from the previous round would release the racers
        // early or count old verdicts.
        DeleteFileA("C:\\race\\go");
        DeleteFileA("C:\\race\\done");
        DeleteFileA("C:\\race\\result.ini");
        std::vector<DWORD> racers;
        for (int i = 0; i < kRacers; ++i) racers.push_back(m.Start("C:\\race\\hookracer.exe"));
        // Created on the host side only after all six processes are started.
        std::ofstream(m.Machine().HostPathOnC("race/go")) << "";
        std::string results = "C:\\race\\result.ini";
        int owners = 0, guests = 0;
        // The counters are reset on every poll. A racer that has not written yet reads "" and
        // counts toward neither, so the wait ends only when the counts sum to six, for example 1
        // owner and 5 guests.
        ASSERT_TRUE(WaitUntil([&] {
            owners = guests = 0;
            for (DWORD pid : racers) {
                char result[16] = "";
                GetPrivateProfileStringA("Race", std::to_string(pid).c_str(), "", result,
                                         sizeof result, results.c_str());
                owners += std::string(result) == "owner";
                guests += std::string(result) == "guest";
            }
            return owners + guests == kRacers;
        })) << "round " << round;
        EXPECT_EQ(owners, 1) << "round " << round;
        EXPECT_NE(m.StatusNumber(kHookHandle), 0u);
        std::ofstream(m.Machine().HostPathOnC("race/done")) << "";
        // Every racer must be gone before the handle is checked, because the reset comes from the
        // owner's shut-down.
        ASSERT_TRUE(WaitUntil([&] { return !m.Running("hookracer.exe"); }));
        // The owner's shut-down reset the values.
        EXPECT_EQ(m.StatusNumber(kHookHandle), 0u);
    }
}
