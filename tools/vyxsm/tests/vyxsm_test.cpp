// vyxsm run as a person runs it, on a machine with the test component modules:
// arguments in, exit code and messages out.
#include <stdio.h>
#include <sys/wait.h>

#include <string>

#include <gtest/gtest.h>

#include "store_machine.h"

namespace {

struct Result {
    int code = -1;
    std::string output;  // stdout and stderr together
};

class VyxsmTest : public ::testing::Test {
protected:
    vyx::testing::TestMachine machine{store_test::WithComponents()};

    Result Run(const std::string& arguments) const {
        std::string command = "VYX_MACHINE='" + machine.Root().string() + "' '" +
                              (vyx::testing::BuiltBinaryDir() / "vyxsm").string() + "' " +
                              arguments + " 2>&1 </dev/null";
        Result result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[256];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
        int status = pclose(pipe);
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
};

void ExpectRun(const Result& result, int code, const std::string& shown) {
    EXPECT_EQ(result.code, code) << result.output;
    EXPECT_NE(result.output.find(shown), std::string::npos) << result.output;
}

TEST_F(VyxsmTest, SaveShowLoadRenameRemoveRoundTrip) {
    ExpectRun(Run("list"), 0, "(none)");
    ExpectRun(Run("save Work"), 0, "added the normal tag \"Work\" (slot 0)");
    ExpectRun(Run("show work"), 0, "Video = now-Video\n  #5 = 1\n  #6\n    #7 = 2\n");
    ExpectRun(Run("load WORK"), 0, "applied \"Work\"");
    ExpectRun(Run("add-game Racer racer.exe"), 0, "added the game tag \"Racer\" for racer.exe");
    ExpectRun(Run("disable racer"), 0, "disabled");
    ExpectRun(Run("rename Racer 'Fast car'"), 0, "renamed");
    ExpectRun(Run("list"), 0, "Fast car                 slot 0   racer.exe  disabled");
    ExpectRun(Run("remove Work"), 0, "removed \"Work\"");
    ExpectRun(Run("save Home"), 0, "(slot 0)");
}

TEST_F(VyxsmTest, MistakesGetClearMessagesAndExitCodes) {
    ExpectRun(Run("save Both"), 0, "saved");
    ExpectRun(Run("add-game Both both.exe"), 0, "saved");
    struct Case {
        std::string arguments;
        int code;
        const char* shown;
    } cases[] = {
        {"", 2, "usage: vyxsm"},
        {"frobnicate", 2, "usage: vyxsm"},
        {"show", 2, "usage: vyxsm"},
        {"--help", 0, "exit codes"},
        {"show Nothing", 3, "no tag \"Nothing\""},
        {"show Both", 3, "say --game or --normal"},
        {"add-game Other BOTH.EXE", 3, "holds a game tag for BOTH.EXE already"},
        {"save ' padded'", 3, "starts or ends with a blank"},
        {"add-game Long " + std::string(300, 'x'), 3, "is too long"},
        {"--device '\\\\.\\DISPLAY7' list", 4, "does not answer"},
        {"--game show Both", 0, "(game tag, slot 0, vyxsm000.gam)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ExpectRun(Run(c.arguments), c.code, c.shown);
    }
}

}  // namespace
