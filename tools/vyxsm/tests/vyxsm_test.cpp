// vyxsm run as a person runs it, on a machine with the test component modules:
// arguments in, exit code and messages out.
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "merge_machine.h"
#include "store_machine.h"

namespace {

struct Result {
    int code = -1;
    std::string output;  // stdout and stderr together
};

class VyxsmTest : public ::testing::Test {
protected:
    explicit VyxsmTest(const vyx::testing::DescriptionBuilder& d = store_test::WithComponents())
        : machine(d) {}

    vyx::testing::TestMachine machine;

    std::string Command(const std::string& arguments) const {
        return "VYX_MACHINE='" + machine.Root().string() + "' '" +
               (vyx::testing::BuiltBinaryDir() / "vyxsm").string() + "' " + arguments;
    }

    Result Run(const std::string& arguments) const {
        return RunShell(Command(arguments) + " 2>&1 </dev/null");
    }

    // The host path of the profile file, once a command has made it.
    std::filesystem::path Profile() const {
        for (const auto& entry : std::filesystem::directory_iterator(machine.HostPathOnC("WINDOWS")))
            if (entry.path().filename().string().starts_with("VYXSM"))
                return entry.path() / "vyxsmgr.ini";
        return {};
    }

    static Result RunShell(const std::string& command) {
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

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    ExpectRun(Run("ask racer"), 0, "asks first: the game tag \"Racer\"");
    ExpectRun(Run("rename Racer 'Fast car'"), 0, "renamed");
    ExpectRun(Run("list"), 0, "Fast car                 slot 0   racer.exe  disabled, asks first");
    ExpectRun(Run("auto 'fast car'"), 0, "applies without asking");
    ExpectRun(Run("list"), 0, "racer.exe  disabled, auto-restore");
    ExpectRun(Run("remove Work"), 0, "removed \"Work\"");
    ExpectRun(Run("save Home"), 0, "(slot 0)");
}

// diff tells which items drifted, one tab-separated line each, and says so
// in its exit code; a tag that holds the current settings exits 0.
TEST_F(VyxsmTest, DiffTellsWhichItemsOfATagDifferFromTheCurrentSettings) {
    ExpectRun(Run("save Work"), 0, "saved");
    ExpectRun(Run("diff work"), 0, "\"Work\" holds the current settings");
    // The 3D component now reports three plain items instead of A and B{C}.
    Result drift = RunShell("VYX_STOREFIX_3D='items 3' " + Command("diff Work") + " 2>&1");
    EXPECT_EQ(drift.code, 7) << drift.output;
    EXPECT_EQ(drift.output,
              "3D\t#5\t1\t(no such item now)\n"
              "3D\t#6/#7\t2\t(no such item now)\n"
              "3D\titem\t(not stored)\t0\n"
              "3D\titem\t(not stored)\t1\n"
              "3D\titem\t(not stored)\t2\n");
    ExpectRun(Run("diff Nothing"), 3, "no tag \"Nothing\"");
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

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(VyxsmTest, EightSavesOfOneNameAtOnceMakeOneTag) {
    ExpectRun(Run("list"), 0, "(none)");
    std::string all;
    for (int i = 0; i < 8; ++i) all += Command("save Same") + " >/dev/null 2>&1 </dev/null & ";
    RunShell(all + "wait");
    Result list = Run("list");
    EXPECT_EQ(list.code, 0) << list.output;
    EXPECT_EQ(Count(list.output, "Same "), 1) << list.output;
}

// The profile's damage is said with the file's name and a code of its own;
// a list that stops at a damaged slot is never shown as whole.
TEST_F(VyxsmTest, DamagedProfilesAreSaidAndKeptAside) {
    ExpectRun(Run("save Work"), 0, "saved");
    ExpectRun(Run("save Home"), 0, "saved");
    std::string text = FileText(Profile());
    text.erase(text.find("Remove0=0\r\n"), 11);
    std::ofstream(Profile(), std::ios::binary) << text;
    Result list = Run("list");
    ExpectRun(list, 5, "The profile is damaged");
    EXPECT_NE(list.output.find("vyxsmgr.ini: Setting management system files may be damaged."),
              std::string::npos)
        << list.output;

    std::ofstream(Profile(), std::ios::binary) << "\xff\xfe\x01garbage";
    ExpectRun(Run("list"), 5, "vyxsmgr.ini aside as ");
    EXPECT_EQ(FileText(Profile().string() + ".old"), "\xff\xfe\x01garbage");
    ExpectRun(Run("list"), 0, "(none)");
}

TEST_F(VyxsmTest, DamagedRegistryIsSaid) {
    ExpectRun(Run("list"), 0, "(none)");
    for (const char* part : {"registry.db-wal", "registry.db-shm"})
        std::filesystem::remove(machine.Root() / part);
    std::ofstream(machine.Root() / "registry.db", std::ios::binary) << "not a database at all";
    ExpectRun(Run("list"), 5, "registry database cannot be read");
}

TEST_F(VyxsmTest, OutputThatCannotBeWrittenFails) {
    Result full = RunShell(Command("list") + " >/dev/full 2>/dev/null </dev/null");
    EXPECT_EQ(full.code, 6);
    Result help = Run("--help");
    for (const char* code : {"0 ok", "1 the store", "2 bad usage", "3 no such tag", "4 display",
                             "5 a file", "6 the output", "70 the machine"})
        EXPECT_NE(help.output.find(code), std::string::npos) << code;
}

// A full disk: with a file-size limit of 0 (and SIGXFSZ ignored) no file can
// grow, as when the disk has no free block left. The save stops with a
// message and a listed code before it changes anything; the tag already
// stored stays whole, and the next save on a disk with room succeeds.
TEST_F(VyxsmTest, FullDiskFailsTheSaveAndLosesNothing) {
    ExpectRun(Run("save Work"), 0, "saved");
    const std::string before = FileText(Profile());
    Result full =
        RunShell("ulimit -f 0; trap '' XFSZ; " + Command("save Home") + " 2>&1 </dev/null");
    // The registry's journal is the first file that must grow.
    ExpectRun(full, 5, "vyxsm: the machine's registry database cannot be read");
    EXPECT_EQ(FileText(Profile()), before);
    ExpectRun(Run("show Work"), 0, "Video = now-Video");
    ExpectRun(Run("save Home"), 0, "saved");
}

// A machine root that cannot be used: the tools say why and exit 70.
TEST_F(VyxsmTest, UnusableMachineRootsAreSaid) {
    const std::filesystem::path file = machine.Root() / "plain-file";
    std::ofstream(file) << "not a folder";
    // Tests run as root, who may enter any folder: the permission case runs
    // the tool as nobody, against the test machine's private root.
    const bool asNobody = std::system("command -v setpriv >/dev/null") == 0;
    struct Case {
        const char* what;
        std::string root;
        std::string prefix;
    } cases[] = {
        {"below a file", (file / "machine").string(), ""},
        {"a name too long", (machine.Root() / std::string(300, 'r')).string(), ""},
        {"no permission", machine.Root().string(),
         asNobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.what == std::string("no permission") && (!asNobody || geteuid() != 0)) continue;
        Result r = RunShell(c.prefix + "env VYX_MACHINE='" + c.root + "' '" +
                            (vyx::testing::BuiltBinaryDir() / "vyxsm").string() +
                            "' list 2>&1 </dev/null");
        EXPECT_EQ(r.code, 70) << r.output;
        EXPECT_NE(r.output.find("cannot open the machine at " + c.root), std::string::npos)
            << r.output;
    }
}

// The component stand-ins and the shipped default list, as an installation
// leaves them.
class VyxsmMergeTest : public VyxsmTest {
protected:
    VyxsmMergeTest() : VyxsmTest(merge_test::MergeDescription(true)) {}
};

TEST_F(VyxsmMergeTest, MergeSaysWhatItAppendedAndUpgraded) {
    ExpectRun(Run("merge"), 0, "appended the game tag \"Starfall Raiders\" for starfall.exe "
                               "(slot 0, vyxsm000.gam)\n");
    ExpectRun(Run("merge 'C:\\Program Files\\Vyx\\'"), 0,
              "appended no game tag\nupgraded no component\n");
    std::string reg = (machine.Root() / "v2.reg").string();
    std::ofstream(reg) << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Vyx\\Components\\3D]\n"
                          "\"Version\"=dword:00020001\n";
    std::string import = "VYX_MACHINE='" + machine.Root().string() + "' '" +
                         (vyx::testing::BuiltBinaryDir() / "vyxmachine").string() + "' import '" +
                         reg + "'";
    ASSERT_EQ(std::system(import.c_str()), 0);
    ExpectRun(Run("merge"), 0, "upgraded the stored 3D settings from version 1.0 to 2.1\n");
    ExpectRun(Run("merge 'C:\\Nowhere'"), 0, "no default game list at C:\\Nowhere\\Utility");
}

}  // namespace
