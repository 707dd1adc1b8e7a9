// The machine tool run as a person runs it: arguments in, exit code and
// messages out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/test_machine.h"

namespace fs = std::filesystem;
using vyx::testing::TestMachine;

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

Result RunTool(const std::vector<std::string>& args, const fs::path& machine,
               const fs::path& scratch) {
    fs::path out = scratch / "stdout", err = scratch / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
        setenv("VYX_MACHINE", machine.c_str(), 1);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        std::string tool = (vyx::testing::BuiltBinaryDir() / "vyxmachine").string();
        std::vector<char*> argv{tool.data()};
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

}  // namespace

TEST(VyxMachine, CommandsExitCodesAndMessages) {
    TestMachine scratch;
    fs::path dir = scratch.Root();
    fs::path machine = dir / "m", fresh = dir / "fresh", custom = dir / "custom";
    std::string description = vyx::testing::DescriptionBuilder().Os("2000").Text();
    WriteFile(dir / "good.txt", description);
    WriteFile(dir / "bad.txt", "[machine]\nos = 31\n");
    WriteFile(dir / "good.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\T]\n\"v\"=\"x\"\n");
    WriteFile(dir / "bad.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\U]\n\"v\"=dword:zz\n");
    std::string exported = (dir / "out.reg").string();

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;  // found in stdout for exit 0, in stderr otherwise
    } cases[] = {
        {{}, 1, "usage:"},
        {{"--help"}, 0, "usage:"},
        {{"frobnicate"}, 1, "usage:"},
        {{"export", "a", "b"}, 1, "usage:"},
        {{"create", "--from"}, 1, "usage:"},
        {{"create", "--from", (dir / "bad.txt").string(), fresh.string()}, 2, "bad.txt:2:"},
        {{"create", "--from", (dir / "none.txt").string(), fresh.string()}, 2, "none.txt"},
        {{"create", fresh.string()}, 0, "created the machine"},
        {{"create", fresh.string()}, 3, "already exists"},
        {{"create", "--from", (dir / "good.txt").string(), custom.string()}, 0, "created"},
        {{"import", (dir / "bad.reg").string()}, 2, "bad.reg:3:"},
        {{"import", (dir / "none.reg").string()}, 2, "none.reg"},
        {{"import", (dir / "good.reg").string()}, 0, ""},
        {{"export"}, 0, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\n\"v\"=\"x\"\n"},
        {{"export", exported}, 0, ""},
        {{"show", custom.string()}, 0, "os = 2000"},
        {{"show"}, 0, "\"v\"=\"x\""},
    };
    std::string lastExport;
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        Result r = RunTool(c.args, machine, dir);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE((c.code == 0 ? r.out : r.err).find(c.says), std::string::npos) << r.out << r.err;
        if (c.args == std::vector<std::string>{"export"}) lastExport = r.out;
    }
    EXPECT_EQ(ReadFile(exported), lastExport);
    EXPECT_EQ(ReadFile(custom / "machine.txt"), description);
    EXPECT_TRUE(fs::exists(fresh / "registry.db"));
}

TEST(VyxMachine, DamagedRegistryIsNamedAndKept) {
    TestMachine scratch;
    fs::path machine = scratch.Root() / "m";
    ASSERT_EQ(RunTool({"create", machine.string()}, machine, scratch.Root()).code, 0);
    WriteFile(machine / "registry.db", std::string(4096, 'x'));
    WriteFile(scratch.Root() / "good.reg", "REGEDIT4\n");
    for (const char* command : {"export", "show", "import"}) {
        std::vector<std::string> args{command};
        if (std::string(command) == "import")
            args.push_back((scratch.Root() / "good.reg").string());
        Result r = RunTool(args, machine, scratch.Root());
        EXPECT_EQ(r.code, 3) << command;
        EXPECT_NE(r.err.find((machine / "registry.db").string()), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadFile(machine / "registry.db"), std::string(4096, 'x'));
}
