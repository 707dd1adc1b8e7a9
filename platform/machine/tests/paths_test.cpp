/*
 * Tests how a test machine's Windows paths map to host files. It covers full-path forms and drive
 * limits, and case-blind lookup that stays inside drive C's folder. It also covers host paths
 * mapped back to drive letters, double-byte names in code page 932 and FindFirstFile-style
 * wildcards. The last tests cover making a machine folder with its description, installed files
 * and seed registry.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "machine/machine.h"
#include "machine/paths.h"
#include "testing/test_machine.h"

using namespace vyx::machine;
using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

// Makes the parent folders and a one-byte file, so that lookups find an existing entry with this
// exact host name.
void Touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

}  // namespace

TEST(Paths, FullFormAndDriveBoundaries) {
    TestMachine m;
    SetCurrentDirectoryPath("C:\\WINDOWS\\SYSTEM");
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\WINDOWS\\win.ini", "C:\\WINDOWS\\win.ini"},
        {"c:/windows//TEMP/./x", "c:\\windows\\TEMP\\x"},
        {"vyx.dll", "C:\\WINDOWS\\SYSTEM\\vyx.dll"},
        {"..\\..\\..\\..\\x", "C:\\x"},
        {"C:\\..\\..\\etc\\passwd", "C:\\etc\\passwd"},
        {"\\x", "C:\\x"},
        {"C:", "C:\\WINDOWS\\SYSTEM"},
        {"Z:\\tmp", "Z:\\tmp"},
        {"Z:x", "Z:\\x"},
    };
    for (const Case& c : cases) {
        std::string full = FullWindowsPath(c.in);
        // Case of the drive letter is normalised; the rest keeps the case given.
        EXPECT_TRUE(EqualNamesNoCase(full, c.out, 1252)) << c.in << " gave " << full;
    }
    // A UNC name has no drive and gives an empty string.
    EXPECT_EQ(FullWindowsPath("\\\\server\\share"), "");
    EXPECT_EQ(FullWindowsPath("D:\\x"), "");  // the machine has drives C: and Z: only
}

TEST(Paths, LookupIgnoresCaseAndNeverLeavesTheDrive) {
    TestMachine m;
    // The file is made in mixed case so that the all-caps and all-lower lookup below must fold
    // case to find it.
    Touch(m.DriveC() / "WINDOWS/VYXSM1/VyxSmGr.ini");
    ResolvedPath r;
    ASSERT_EQ(ResolvePath("c:\\windows\\vyxsm1\\VYXSMGR.INI", r), PathStatus::Ok);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.host, m.DriveC() / "WINDOWS/VYXSM1/VyxSmGr.ini");

    // The existing WINDOWS folder is matched case-blind, while the new last name is kept as given.
    ASSERT_EQ(ResolvePath("C:\\Windows\\NewFile.TXT", r), PathStatus::Ok);
    EXPECT_FALSE(r.exists);
    EXPECT_EQ(r.host, m.DriveC() / "WINDOWS/NewFile.TXT");  // a new name keeps its case

    ASSERT_EQ(ResolvePath("C:\\..\\..\\machine.txt", r), PathStatus::Ok);
    EXPECT_EQ(r.host, m.DriveC() / "machine.txt");  // not the machine's own file
    EXPECT_FALSE(r.exists);

    struct Case {
        const char* path;
        PathStatus status;
    } cases[] = {
        {"C:\\NoSuchDir\\x.ini", PathStatus::ParentMissing},
        {"C:\\WINDOWS\\a|b", PathStatus::BadName},
        {"C:\\WINDOWS\\*.ini", PathStatus::BadName},
        {"Q:\\x", PathStatus::NoDrive},
        {"\\\\.\\DISPLAY1", PathStatus::NoDrive},
        {"", PathStatus::BadName},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.path, r), c.status) << c.path;
    // A 300-character name is past the allowed length, so TooLong is returned before any lookup.
    EXPECT_EQ(ResolvePath(std::string("C:\\") + std::string(300, 'a'), r), PathStatus::TooLong);
    // The third argument admits wildcards, so the "*" that gave BadName above is now accepted.
    EXPECT_EQ(ResolvePath("C:\\WINDOWS\\*.ini", r, true), PathStatus::Ok);
}

TEST(Paths, HostPathsMapBackToDrives) {
    TestMachine m;
    // The drive folder itself maps to "C:\\" with its backslash, and a host path outside it falls
    // under Z:.
    EXPECT_EQ(WindowsPathForHost(m.DriveC() / "WINDOWS"), "C:\\WINDOWS");
    EXPECT_EQ(WindowsPathForHost(m.DriveC()), "C:\\");
    EXPECT_EQ(WindowsPathForHost("/usr/lib"), "Z:\\usr\\lib");
}

TEST(Paths, DoubleByteTrailBytesAreNeitherSeparatorsNorFolded) {
    TestMachine m(DescriptionBuilder().Set("machine", "language", "0x411").Set("machine", "codepage", "932"));
    // 0x95 0x5C is one character in code page 932; its trail byte is a backslash.
    std::string name = "\x95\x5C" "a";
    Touch(m.DriveC() / name);
    ResolvedPath r;
    ASSERT_EQ(ResolvePath("C:\\" + name, r), PathStatus::Ok);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.host, m.DriveC() / name);
    // The double-byte pair compares byte for byte, while the single-byte X and x after it still
    // fold.
    EXPECT_TRUE(EqualNamesNoCase("\x82\x60X", "\x82\x60x", 932));
    EXPECT_FALSE(EqualNamesNoCase("\x82\x41", "\x82\x61", 932));  // trail bytes 'A' and 'a' differ
}

TEST(Paths, PatternsAsFindFirstFileMatchesThem) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"vyxsm001.nor", "*.nor", true},   {"VYXSM001.NOR", "vyxsm???.nor", true},
        {"vyxsm01.nor", "vyxsm???.nor", false}, {"readme", "*.*", true},
        {"readme", "*", true},              {"a.b.c", "*.c", true},
        {"abc", "a*c*", true},              {"abd", "a*c", false},
        {"x.ini", "x.*", true},             {"x", "x.*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.pattern, 1252), c.match) << c.name << " ~ " << c.pattern;
}

TEST(Paths, DefaultMachineIsCreatedInAnEmptyRoot) {
    // The process id keeps runs in parallel from sharing a folder.
    auto root = fs::temp_directory_path() / ("vyx-empty-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // An empty root gets the default machine: drive_c/WINDOWS/SYSTEM and machine.txt.
    OpenResult r = OpenOrCreate(root);
    ASSERT_TRUE(r.machine) << r.error;
    EXPECT_TRUE(fs::is_directory(root / "drive_c/WINDOWS/SYSTEM"));
    EXPECT_TRUE(fs::exists(root / "machine.txt"));
    // A second open reads the machine already made rather than failing on the existing files.
    OpenResult again = OpenOrCreate(root);
    ASSERT_TRUE(again.machine) << again.error;
    std::ofstream(root / "machine.txt") << "[machine]\nos = 31\n";
    OpenResult bad = OpenOrCreate(root);
    EXPECT_FALSE(bad.machine);
    EXPECT_NE(bad.error.find("machine.txt:2: unknown os"), std::string::npos) << bad.error;
    fs::remove_all(root);
}

TEST(Paths, MachineCreationInstallsBuiltFilesAndSeed) {
    auto root = fs::temp_directory_path() / ("vyx-install-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    std::ofstream(root / "bin" / "tool.exe") << "x";
    // VYX_BIN_DIR is saved here and restored at the end, so other tests keep the value they had.
    const char* previous = getenv("VYX_BIN_DIR");
    std::string saved = previous ? previous : "";
    setenv("VYX_BIN_DIR", (root / "bin").c_str(), 1);
    // The default description without its own installs, which this bin lacks.
    std::string base(DefaultDescriptionText().substr(0, DefaultDescriptionText().find("[install]")));
    std::string text = base + "\n[install]\nC:\\Program Files\\Vyx\\Tool.EXE = tool.exe\n";
    // The second value is the seed registry text; it is written out as seed.reg.
    OpenResult r = OpenOrCreate(root / "m", {text, "REGEDIT4\r\n"});
    ASSERT_TRUE(r.machine) << r.error;
    EXPECT_TRUE(fs::exists(root / "m/drive_c/Program Files/Vyx/Tool.EXE"));
    EXPECT_TRUE(fs::exists(root / "m/seed.reg"));

    // Made from another folder with a relative bin folder, the links still hold.
    fs::path cwd = fs::current_path();
    // The current folder and bin folder are switched for this open only and set back right after,
    // before any assertion can return early.
    fs::current_path(root);
    setenv("VYX_BIN_DIR", "bin", 1);
    OpenResult relative = OpenOrCreate(root / "m3", {text, "REGEDIT4\r\n"});
    fs::current_path(cwd);
    setenv("VYX_BIN_DIR", (root / "bin").c_str(), 1);
    ASSERT_TRUE(relative.machine) << relative.error;
    // The installed file is a link, and it is made absolute so that it still resolves from a
    // folder other than the one the machine was made from.
    EXPECT_TRUE(fs::read_symlink(root / "m3/drive_c/Program Files/Vyx/Tool.EXE").is_absolute());
    EXPECT_TRUE(fs::exists(root / "m3/drive_c/Program Files/Vyx/Tool.EXE"));

    std::string missing = base + "\n[install]\nC:\\x.dll = nosuch.dll\n";
    // An install naming a file missing from the bin folder fails the open with the file named.
    OpenResult bad = OpenOrCreate(root / "m2", {missing, {}});
    EXPECT_FALSE(bad.machine);
    EXPECT_NE(bad.error.find("nosuch.dll is not built"), std::string::npos) << bad.error;
    EXPECT_FALSE(fs::exists(root / "m2/machine.txt"));  // an unfinished machine is no machine
    if (previous) setenv("VYX_BIN_DIR", saved.c_str(), 1);
    else unsetenv("VYX_BIN_DIR");
    fs::remove_all(root);
}
