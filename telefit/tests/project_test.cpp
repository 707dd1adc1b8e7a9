// The project actions of telefit.exe and the shortcut files they leave on
// the desktop (C:\WINDOWS\Desktop).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "telefit_machine.h"
#include "win32.h"
#include "win32/shlobj.h"

using namespace telefit_test;
using vyx::testing::TestMachine;

namespace {

namespace fs = std::filesystem;

// The Install values of ProjectAction, repeated here as plain numbers.
constexpr DWORD kRemove = 0, kCreateAndApply = 1, kCreate = 2, kApply = 3;

// The host path of C:\WINDOWS\Desktop on the test machine's drive C.
fs::path Desktop(const TestMachine& m) { return m.DriveC() / "WINDOWS" / "Desktop"; }

// A caption height of 30 is taken as the sign that the TV profile is in effect.
bool IsTvActive() { return NonClientMetrics().iCaptionHeight == 30; }

// The target of a shortcut file as the shell-link object loads it.
std::string LoadedTarget(const std::string& windowsPath) {
    // Returned unchanged when COM, the link object, the load or GetPath fails, so a missing or
    // unreadable file shows up as this text in a failed expectation.
    std::string target = "<not loaded>";
    if (FAILED(CoInitialize(nullptr))) return target;
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        WCHAR wide[MAX_PATH];
        // The path is a Windows path, not a host path: the shell-link object loads it through the
        // machine's drive C.
        MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            char path[MAX_PATH] = "";
            if (SUCCEEDED(file->Load(wide, STGM_READ)) &&
                SUCCEEDED(link->GetPath(path, sizeof path, nullptr, 0)))
                target = path;
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

}  // namespace

TEST(Project, CreateWritesOneShortcutPerEntry) {
    TestMachine m(TelefitMachine());
    WriteProject("Movies", kCreate,
                 {{"C:\\Program Files\\Vyx\\tvguide.exe", "TV Guide"},
                  {"C:\\Program Files\\Vyx\\movie.exe", "Movie"}});
    ASSERT_EQ(RunTelefit(), 0u);
    EXPECT_TRUE(fs::exists(Desktop(m) / "TV Guide.lnk"));
    // Reads each file back through the same shell-link object that telefit used to write it, with
    // the lower-case folder name that ShortcutFilePath builds.
    EXPECT_EQ(LoadedTarget("C:\\WINDOWS\\desktop\\Movie.lnk"), "C:\\Program Files\\Vyx\\movie.exe");
    EXPECT_EQ(LoadedTarget("C:\\WINDOWS\\desktop\\TV Guide.lnk"),
              "C:\\Program Files\\Vyx\\tvguide.exe");
    // kCreate makes shortcuts only, so the TV profile stays off.
    EXPECT_FALSE(IsTvActive());
}

TEST(Project, CreateAndApplyAlsoSwitchesToTheTvProfile) {
    TestMachine m(TelefitMachine());
    WriteProject("Movies", kCreateAndApply, {{"C:\\Program Files\\Vyx\\movie.exe", "Movie"}});
    ASSERT_EQ(RunTelefit(), 0u);
    EXPECT_TRUE(fs::exists(Desktop(m) / "Movie.lnk"));
    EXPECT_TRUE(IsTvActive());
}

// An independent reader of shortcut files sees the target we wrote.
TEST(Project, ShortcutFilesAreReadByTheLinuxReader) {
    TestMachine m(TelefitMachine());
    WriteProject("Movies", kCreate, {{"C:\\Program Files\\Vyx\\movie.exe", "Movie"}});
    ASSERT_EQ(RunTelefit(), 0u);
    fs::path out = m.Root() / "lnkinfo.txt";
    // Runs the host's lnkinfo tool on the file and sends its output to a file in the machine's
    // root for the search below.
    std::string command = "lnkinfo '" + (Desktop(m) / "Movie.lnk").string() + "' > '" +
                          out.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "is liblnk-utils installed?";
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("C:\\Program Files\\Vyx\\movie.exe"), std::string::npos) << text;
}

// Two projects list "TV Guide"; the other one comes after the saved desktop
// values' key, which has no shortcut count and must not end the search.
TEST(Project, RemoveKeepsAShortcutAnotherProjectLists) {
    TestMachine m(TelefitMachine());
    WriteProject("Movies", kApply, {{"C:\\Vyx\\tvguide.exe", "TV Guide"}, {"C:\\Vyx\\movie.exe", "Movie"}});
    // Applies the TV profile first, so that kRemove later has a desktop to restore and TVFONT
    // exists.
    ASSERT_EQ(RunTelefit(), 0u);  // the TV profile, and TVFONT with it
    ASSERT_TRUE(IsTvActive());
    WriteProject("Zapping", kCreate, {{"C:\\Vyx\\tvguide.exe", "TV Guide"}}, false);
    WriteProject("Movies", kCreate, {{"C:\\Vyx\\tvguide.exe", "TV Guide"}, {"C:\\Vyx\\movie.exe", "Movie"}});
    ASSERT_EQ(RunTelefit(), 0u);
    ASSERT_TRUE(fs::exists(Desktop(m) / "Movie.lnk"));

    WriteProject("Movies", kRemove, {{"C:\\Vyx\\tvguide.exe", "TV Guide"}, {"C:\\Vyx\\movie.exe", "Movie"}});
    ASSERT_EQ(RunTelefit(), 0u);
    // Kept because Zapping, which is not the active project, lists the same name, so
    // ShortcutUsedByOtherProject returns 1 for it.
    EXPECT_TRUE(fs::exists(Desktop(m) / "TV Guide.lnk"));
    // Only Movies lists "Movie", so its file is deleted.
    EXPECT_FALSE(fs::exists(Desktop(m) / "Movie.lnk"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kOrvane) + "\\Movies"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kOrvane) + "\\Zapping"));
    // The saved font values stay; only the Movies key and ActiveProject are removed.
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kTvFont));
    EXPECT_EQ(TextOf(HKEY_LOCAL_MACHINE, kOrvane, "ActiveProject"), "<none>");
    EXPECT_FALSE(IsTvActive()) << "the desktop is restored";
}

// Records that lead to no action at all: nothing is written, no file made.
TEST(Project, BrokenRecordsDoNothing) {
    // Each case builds a record that ReadProjectRecord refuses or that RunProjectAction ignores,
    // before anything is written.
    struct Case {
        const char* what;
        void (*arrange)();
    } cases[] = {
        {"a missing shortcut name", [] {
             WriteProject("Movies", kCreate, {{"C:\\a.exe", "A"}, {"C:\\b.exe", "B"}});
             // Without Shortcut2Name the read of the second entry fails after the first entry was
             // read, and the whole record is refused.
             DeleteValue(HKEY_LOCAL_MACHINE, std::string(kOrvane) + "\\Movies", "Shortcut2Name");
         }},
        {"an unknown action", [] { WriteProject("Movies", 5, {{"C:\\a.exe", "A"}}); }},
        {"no active project", [] {
             WriteProject("Movies", kCreate, {{"C:\\a.exe", "A"}});
             DeleteValue(HKEY_LOCAL_MACHINE, kOrvane, "ActiveProject");
         }},
        {"an empty active project", [] {
             // The Install and ShortcutNum values written under the projects' key make that key
             // readable as a record, so only the empty-name check keeps it from being used as the
             // project.
             WriteProject("Movies", kRemove, {{"C:\\a.exe", "A"}}, false);
             WriteNumber(HKEY_LOCAL_MACHINE, kOrvane, "Install", kRemove);
             WriteNumber(HKEY_LOCAL_MACHINE, kOrvane, "ShortcutNum", 0);
             WriteText(HKEY_LOCAL_MACHINE, kOrvane, "ActiveProject", "");
         }},
        {"more shortcuts than the record holds", [] {
             // Eleven entries, one more than kMaxShortcuts, each given a distinct name: A0, A1 and
             // so on.
             std::vector<Shortcut> eleven(11, {"C:\\a.exe", "A"});
             for (size_t i = 0; i < eleven.size(); ++i) eleven[i].name += std::to_string(i);
             WriteProject("Movies", kCreateAndApply, eleven);
         }},
        {"a target longer than its room", [] {
             // A target of 133 characters, more than the 127 that kTargetRoom allows, fails its
             // read.
             WriteProject("Movies", kCreateAndApply, {{"C:\\" + std::string(130, 'x'), "A"}});
         }},
        {"a name longer than its room", [] {
             // 64 characters, one more than a ShortcutName holds with its terminator.
             WriteProject("Movies", kCreateAndApply, {{"C:\\a.exe", std::string(64, 'n')}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh machine, so no case sees the files or values left by the one
        // before.
        TestMachine m(TelefitMachine());
        c.arrange();
        // Taken after arranging, so the check below shows whether telefit itself changed the
        // project's values.
        Values before = ValuesOf(HKEY_LOCAL_MACHINE, std::string(kOrvane) + "\\Movies");
        ASSERT_EQ(RunTelefit(), 0u);
        EXPECT_TRUE(fs::is_empty(Desktop(m)));
        EXPECT_FALSE(IsTvActive());
        // TVFONT would appear if the TV profile were applied, so its absence shows that no apply
        // ran.
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kTvFont));
        EXPECT_EQ(ValuesOf(HKEY_LOCAL_MACHINE, std::string(kOrvane) + "\\Movies"), before);
    }
}

// A name that would place the file outside the desktop folder is skipped;
// the project's other shortcuts are made.
TEST(Project, UnsafeNamesAreSkipped) {
    TestMachine m(TelefitMachine());
    WriteProject("Movies", kCreate,
                 {{"C:\\a.exe", "..\\..\\AUTOEXEC"}, {"C:\\a.exe", "C:evil"}, {"C:\\a.exe", ".."},
                  {"C:\\a.exe", "sub/dir"}, {"C:\\a.exe", "Fine"}});
    ASSERT_EQ(RunTelefit(), 0u);
    EXPECT_TRUE(fs::exists(Desktop(m) / "Fine.lnk"));
    size_t files = 0;
    // Searches the whole drive, so a file that a skipped name had written anywhere else would also
    // be counted.
    for (const auto& entry : fs::recursive_directory_iterator(m.DriveC())) {
        (void)entry;
        if (entry.path().extension() == ".lnk") ++files;
    }
    EXPECT_EQ(files, 1u);
}
