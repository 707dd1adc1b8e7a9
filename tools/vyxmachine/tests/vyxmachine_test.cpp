// The machine tool run as a person runs it: arguments in, exit code and
// messages out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/host_files.h"
#include "testing/test_machine.h"

namespace fs = std::filesystem;
using vyx::testing::ReadHostFile;
using vyx::testing::TestMachine;
using vyx::testing::WriteHostFile;

namespace {

// Runs the built vyxmachine binary in a child process with VYX_MACHINE pointing at a machine
// folder, captures its exit code and both output streams through files in a scratch folder, and
// checks them against tables of cases. Each table's cases run in order against shared folders, so
// later cases rely on what earlier ones created or imported. The tests cover argument errors, bad
// input files reported as file:line, damaged registry databases left untouched, unusable roots,
// and the driver keys written for machines made from a description.
struct Result {
    int code = -1;
    std::string out, err;
};

// `asNobody`: the tool runs as the unprivileged user (the tests run as root).
Result RunTool(const std::vector<std::string>& args, const fs::path& machine,
               const fs::path& scratch, bool asNobody = false) {
    // Output goes through files rather than pipes, so the parent only waits for the child and then
    // reads both files; each run truncates them.
    fs::path out = scratch / "stdout", err = scratch / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
        setenv("VYX_MACHINE", machine.c_str(), 1);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        // The group must be dropped before the user id, since a process that has given up root can
        // no longer change its group; 126 marks a failed switch and 127 below a failed exec.
        if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
        std::string tool = (vyx::testing::BuiltBinaryDir() / "vyxmachine").string();
        std::vector<char*> argv{tool.data()};
        // execv takes non-const char pointers, so the arguments are copied into strings whose
        // buffers stay alive until the exec.
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports -1, which no case expects.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadHostFile(out), ReadHostFile(err)};
}

}  // namespace

TEST(VyxMachine, CommandsExitCodesAndMessages) {
    TestMachine scratch;
    fs::path dir = scratch.Root();
    fs::path machine = dir / "m", fresh = dir / "fresh", custom = dir / "custom";
    std::string description = vyx::testing::DescriptionBuilder().Os("2000").Text();
    WriteHostFile(dir / "good.txt", description);
    WriteHostFile(dir / "bad.txt", "[machine]\nos = 31\n");
    WriteHostFile(dir / "good.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\T]\n\"v\"=\"x\"\n");
    WriteHostFile(dir / "bad.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\U]\n\"v\"=dword:zz\n");
    std::string exported = (dir / "out.reg").string();
    std::string picture = (dir / "screen.png").string();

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
        {{"screenshot", "--window", "No Such Window", picture}, 2, "no window titled"},
        {{"screenshot", "--class", "NoSuchClass", picture}, 2, "no window of the class"},
        {{"screenshot", "--class"}, 1, "usage:"},
        {{"screenshot", picture}, 0, ""},
        {{"close", "No Such Window"}, 2, "no window titled"},
        {{"close"}, 1, "usage:"},
    };
    // Holds the stdout of the bare "export" case so it can be compared with the file written by
    // "export <path>".
    std::string lastExport;
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // Every case uses the same machine folder m, and the order matters: the second "create
        // fresh" fails with 3 because the first one made it, and "export" prints the key that the
        // earlier "import good.reg" stored.
        Result r = RunTool(c.args, machine, dir);
        EXPECT_EQ(r.code, c.code) << r.err;
        // An empty expected text is found at position 0 of any output, so those cases check only
        // the exit code.
        EXPECT_NE((c.code == 0 ? r.out : r.err).find(c.says), std::string::npos) << r.out << r.err;
        if (c.args == std::vector<std::string>{"export"}) lastExport = r.out;
    }
    // Both exports run after the same import, so the written file must match the printed export
    // byte for byte.
    EXPECT_EQ(ReadHostFile(exported), lastExport);
    EXPECT_EQ(ReadHostFile(custom / "machine.txt"), description);
    EXPECT_TRUE(fs::exists(fresh / "registry.db"));
    // A PNG file starts with one byte followed by the letters PNG, so bytes 1 to 3 identify the
    // format.
    EXPECT_EQ(ReadHostFile(picture).substr(1, 3), "PNG");
}

TEST(VyxMachine, DamagedRegistryIsNamedAndKept) {
    TestMachine scratch;
    fs::path dir = scratch.Root();
    // 300 keys with 200-character values make the database larger than 16384 bytes, so a span past
    // its start can be overwritten.
    std::string many = "REGEDIT4\n";
    for (int i = 0; i < 300; ++i)
        many += "[HKEY_LOCAL_MACHINE\\Software\\K" + std::to_string(i) + "]\n\"v\"=\"" +
                std::string(200, 'x') + "\"\n";
    WriteHostFile(dir / "many.reg", many);
    WriteHostFile(dir / "good.reg", "REGEDIT4\n");
    // Not a database at all; a database whose inner pages are overwritten.
    for (bool inner : {false, true}) {
        SCOPED_TRACE(inner ? "inner pages" : "no database");
        fs::path machine = dir / (inner ? "inner" : "whole");
        ASSERT_EQ(RunTool({"create", machine.string()}, machine, dir).code, 0);
        fs::path db = machine / "registry.db";
        if (inner) {
            ASSERT_EQ(RunTool({"import", (dir / "many.reg").string()}, machine, dir).code, 0);
            std::string bytes = ReadHostFile(db);
            ASSERT_GT(bytes.size(), 16384u);
            // Bytes 8192 through 16383 become 0xff while the start of the file stays intact.
            bytes.replace(8192, 8192, std::string(8192, '\xff'));
            WriteHostFile(db, bytes);
        } else {
            // 4096 bytes of 'x' replace the whole database.
            WriteHostFile(db, std::string(4096, 'x'));
        }
        std::string damaged = ReadHostFile(db);
        std::vector<std::string> commands{"export", "show"};
        if (!inner) commands.push_back("import");  // an empty import reads no damaged page
        for (const std::string& command : commands) {
            std::vector<std::string> args{command};
            if (command == "import") args.push_back((dir / "good.reg").string());
            Result r = RunTool(args, machine, dir);
            EXPECT_EQ(r.code, 3) << command;
            // The message must start with the database's path followed by a colon.
            EXPECT_NE(r.err.find(db.string() + ": "), std::string::npos) << r.err;
        }
        // No command may rewrite or repair the damaged database.
        EXPECT_EQ(ReadHostFile(db), damaged);
    }
}

TEST(VyxMachine, BadFilesAndRootsAreReportedWithAListedCode) {
    TestMachine scratch;
    fs::path dir = scratch.Root(), machine = dir / "m", seeded = dir / "seeded";
    ASSERT_EQ(RunTool({"create", machine.string()}, machine, dir).code, 0);
    // The explicit length 14 keeps the NUL byte, where a C string would end; it sits on the third
    // line, hence the expected "nul.reg:3:".
    const std::string nul("REGEDIT4\n\n[\0]\n", 14);
    WriteHostFile(dir / "nul.reg", nul);
    std::string deep = "REGEDIT4\n[HKEY_LOCAL_MACHINE";
    // 20000 nested components, far past the 512 levels the expected message names.
    for (int i = 0; i < 20000; ++i) deep += "\\k";
    WriteHostFile(dir / "deep.reg", deep + "]\n");
    // A machine whose seed is damaged: its registry is made on first use.
    fs::create_directories(seeded);
    fs::copy_file(machine / "machine.txt", seeded / "machine.txt");
    WriteHostFile(seeded / "seed.reg", nul);
    // A single name of 300 characters, used both as a command argument and as a machine root.
    fs::path longRoot = dir / std::string(300, 'r');

    struct Case {
        std::vector<std::string> args;
        fs::path machine;
        int code;
        std::string says;
    } cases[] = {
        {{"import", (dir / "nul.reg").string()}, machine, 2, "nul.reg:3: "},
        {{"import", (dir / "deep.reg").string()}, machine, 2, "deep.reg:2: keys nest at most 512"},
        {{"show"}, seeded, 2, (seeded / "seed.reg").string() + ":3: "},
        {{"export"}, seeded, 2, "seed.reg:3: "},
        {{"show", longRoot.string()}, machine, 3, "cannot check " + longRoot.string()},
        {{"create", longRoot.string()}, machine, 3, "cannot check " + longRoot.string()},
        {{"export"}, longRoot, 3, longRoot.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " on " + c.machine.filename().string().substr(0, 20));
        Result r = RunTool(c.args, c.machine, dir);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The size limit shows that the rejected deep import did not grow the registry.
    EXPECT_LT(fs::file_size(machine / "registry.db"), 1u << 20) << "the deep file changed nothing";
    // A root its user may not enter: the scratch folder is private to root.
    if (geteuid() == 0) {
        Result r = RunTool({"show"}, machine, dir, true);
        EXPECT_EQ(r.code, 3) << r.err;
        EXPECT_NE(r.err.find(machine.string()), std::string::npos) << r.err;
        // Matches both "Permission denied" and "permission denied".
        EXPECT_NE(r.err.find("ermission denied"), std::string::npos) << r.err;
    }
}

TEST(VyxMachine, MachineFromADescriptionGetsItsDriverKeys) {
    TestMachine scratch;
    fs::path dir = scratch.Root();
    using vyx::testing::DescriptionBuilder;
    // The text starts with the tail of a key path, so first + utility forms the header
    // "[...Display\\0000\\UTILITY]" followed by its three values.
    const std::string utility =
        "\\UTILITY]\n\"3DPage\"=dword:00000004\n\"PAGE_ENABLE\"=dword:000007ff\n"
        "\"UtilityDir\"=\"C:\\\\Program Files\\\\Vyx\"\n";
    // No closing bracket: each expected key appends the rest of its own header.
    const std::string first = "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Display\\0000";
    struct Case {
        const char* name;
        DescriptionBuilder description;
        std::vector<std::string> keys;  // found in the export
        std::vector<std::string> absent;
    } cases[] = {
        {"95", DescriptionBuilder().Os("95"), {first + utility}, {}},
        {"me", DescriptionBuilder().Os("Me"), {first + utility}, {}},
        {"2000", DescriptionBuilder().Os("2000"), {first + utility}, {}},
        {"japanese",
         DescriptionBuilder().Set("machine", "codepage", "932").Set("machine", "language", "0x411"),
         {first + "]\n\"DriverDesc\"=\"Vyx Graphics Adapter\"\n", first + utility}, {}},
        {"two",
         DescriptionBuilder()
             .Set("adapter 1", "driver_key", "System\\Class\\Display\\0003")
             .Set("adapter 2", "device", "\\\\.\\DISPLAY2")
             .Set("adapter 2", "maker_driver", "no"),
         {"[HKEY_LOCAL_MACHINE\\System\\Class\\Display\\0003" + utility},
         {"Display\\0001", first}},
    };
    // In the "two" case adapter 1's driver_key moves the keys to System\\Class\\Display\\0003, so
    // neither the default 0000 path nor a 0001 key may appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = dir / (std::string(c.name) + ".txt"), root = dir / c.name;
        WriteHostFile(file, c.description.Text());
        // The new root is also passed as VYX_MACHINE, so the export that follows reads the machine
        // just made.
        Result made = RunTool({"create", "--from", file.string(), root.string()}, root, dir);
        ASSERT_EQ(made.code, 0) << made.err;
        Result r = RunTool({"export"}, root, dir);
        ASSERT_EQ(r.code, 0) << r.err;
        for (const std::string& key : c.keys) EXPECT_NE(r.out.find(key), std::string::npos) << r.out;
        for (const std::string& key : c.absent) EXPECT_EQ(r.out.find(key), std::string::npos) << key;
    }
}
