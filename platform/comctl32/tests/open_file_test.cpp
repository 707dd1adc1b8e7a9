/*
 * Drives GetOpenFileNameA with steps the UI driver plays while the dialog runs, against a C: drive
 * that MakeGames fills with a small folder of files. Open holds the request record and its
 * buffers, starting in C:\GAMES with the exe filter and "exe" as default extension. The tests
 * check the path, offsets, title and filter index written back, what the driver records, and the
 * extended errors for bad records and short buffers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"
#include "win32.h"

namespace ui = vyx::user32::ui;
using vyx::testing::TestMachine;

namespace {

// Pairs of shown text and pattern, each ended by a NUL; the literal's own NUL ends the list, so
// index 1 is the exe filter and 2 shows all files.
constexpr char kFilter[] = "Exe Files (*.exe)\0*.exe\0All Files (*.*)\0*.*\0";

void MakeGames(const TestMachine& m) {
    // Game.exe, readme.txt and Tools/x.exe, so there is a subfolder to enter and a file the exe
    // filter hides.
    std::filesystem::create_directories(m.DriveC() / "GAMES" / "Tools");
    for (const char* f : {"GAMES/Game.exe", "GAMES/readme.txt", "GAMES/Tools/x.exe"})
        std::ofstream(m.DriveC() / f) << "x";
}

struct Open {
    // Starts as "*.exe": it is the initial pattern, and the tests expect it unchanged when the
    // dialog is cancelled.
    char file[MAX_PATH] = "*.exe";
    char title[MAX_PATH] = "";
    OPENFILENAMEA ofn{};
    Open() {
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = kFilter;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.lpstrInitialDir = "C:\\GAMES";
        // FILEMUSTEXIST and PATHMUSTEXIST produce the "File not found" and "Path does not exist"
        // boxes the cases answer.
        ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
        ofn.lpstrDefExt = "exe";
    }
};

}  // namespace

TEST(OpenFile, ChosenAsAPersonWould) {
    struct Case {
        const char* steps;
        BOOL result;
        const char* path;  // written back on success
        DWORD filterIndex;
    } cases[] = {
        {"file \"game.exe\"", TRUE, "C:\\GAMES\\game.exe", 1},
        {"file \"game\"", TRUE, "C:\\GAMES\\game.exe", 1},  // the default extension
        {"select 1120 \"GAME.EXE\"\nclick 1", TRUE, "C:\\GAMES\\Game.exe", 1},
        {"select 1136 \"All Files (*.*)\"\nselect 1120 \"readme.txt\"\nclick 1", TRUE, "C:\\GAMES\\readme.txt", 2},
        {"file \"Tools\"\nfile \"x.exe\"", TRUE, "C:\\GAMES\\Tools\\x.exe", 1},
        {"file \"C:\\\\GAMES\\\\Tools\\\\x.exe\"", TRUE, "C:\\GAMES\\Tools\\x.exe", 1},
        // Files the type does not show cannot be picked from the list.
        {"select 1120 \"readme.txt\"\nclick 2", FALSE, nullptr, 0},
        // A missing file is refused with a box; the dialog stays.
        {"file \"missing.exe\"\nanswer OK text \"File not found\"\nclick 2", FALSE, nullptr, 0},
        {"file \"C:\\\\NOWHERE\\\\x.exe\"\nanswer OK text \"Path does not exist\"\nclick 2", FALSE, nullptr, 0},
        {"click 2", FALSE, nullptr, 0},
    };
    // Each case gets a fresh machine and drive, so steps and recordings do not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        TestMachine m;
        MakeGames(m);
        std::string error;
        ASSERT_TRUE(ui::AddSteps(c.steps, error)) << error;
        Open o;
        SetLastError(0xdeadbeef);
        EXPECT_EQ(GetOpenFileNameA(&o.ofn), c.result);
        // No extended error even when cancelled.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        if (!c.path) {
            EXPECT_STREQ(o.file, "*.exe");
            continue;
        }
        // A typed name keeps its typed case ("game.exe"), while a name picked from the list comes
        // back as on disk ("Game.exe").
        EXPECT_STREQ(o.file, c.path);
        std::string path = c.path;
        // For "C:\GAMES\game.exe" the last backslash is at 8, so nFileOffset is 9; the dot is at
        // 13, so nFileExtension is 14.
        EXPECT_EQ(o.ofn.nFileOffset, path.find_last_of('\\') + 1);
        EXPECT_EQ(o.ofn.nFileExtension, path.find_last_of('.') + 1);
        EXPECT_EQ(std::string(o.title), path.substr(path.find_last_of('\\') + 1));
        // Picking "All Files (*.*)" earlier in the steps gives index 2.
        EXPECT_EQ(o.ofn.nFilterIndex, c.filterIndex);
    }
}

TEST(OpenFile, StepsAndTheDialogAreRecorded) {
    TestMachine m;
    MakeGames(m);
    std::string error;
    // The first step names an entry that does not exist and is recorded with result 0; the second
    // types the name and finishes the dialog.
    ASSERT_TRUE(ui::AddSteps("select 1120 \"nothing.exe\"\nfile \"game.exe\"", error)) << error;
    Open o;
    o.ofn.lpstrTitle = "Add game";
    EXPECT_TRUE(GetOpenFileNameA(&o.ofn));
    std::vector<ui::Shown> steps = ui::ReadSteps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, "step");
    EXPECT_EQ(steps[0].text, "select 1120 \"nothing.exe\"");
    EXPECT_EQ(steps[0].result, 0);  // no such entry
    EXPECT_EQ(steps[1].text, "file \"game.exe\"");
    EXPECT_EQ(steps[1].result, 1);
    // The step is recorded as played by the test, in the dialog titled by lpstrTitle.
    EXPECT_EQ(steps[1].by, "test");
    EXPECT_EQ(steps[1].caption, "Add game");
    std::vector<ui::Shown> shown = ui::ReadShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "dialog");
    EXPECT_EQ(shown[0].templateId, 1536);
    EXPECT_EQ(shown[0].result, IDOK);
    // The recorded dialog keeps the last text of its name field, folder label and type box.
    EXPECT_EQ(shown[0].controls.at(edt1), "game.exe");
    EXPECT_EQ(shown[0].controls.at(stc1), "C:\\GAMES");
    EXPECT_EQ(shown[0].controls.at(cmb1), "Exe Files (*.exe)");
}

TEST(OpenFile, BadRecordsAndSmallBuffers) {
    TestMachine m;
    MakeGames(m);
    Open wrongSize;
    // An unknown record size is refused before any dialog, with CDERR_STRUCTSIZE.
    wrongSize.ofn.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameA(&wrongSize.ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
    Open small;
    // The older size is taken; nMaxFile 10 cannot hold the chosen path.
    small.ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;  // the older, shorter record
    small.ofn.nMaxFile = 10;
    std::string error;
    // Queued after the refused call above, which never opened a dialog and so played nothing.
    ASSERT_TRUE(ui::AddSteps("file \"game.exe\"", error)) << error;
    EXPECT_FALSE(GetOpenFileNameA(&small.ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
    WORD needed = 0;
    // On FNERR_BUFFERTOOSMALL the first two bytes of the buffer hold the size needed: 17 chars of
    // "C:\GAMES\game.exe" plus the NUL, 18.
    std::memcpy(&needed, small.file, sizeof needed);
    EXPECT_EQ(needed, sizeof "C:\\GAMES\\game.exe");
    Open noBuffer;
    // Without a file buffer there is nowhere to write the result: CDERR_INITIALIZATION.
    noBuffer.ofn.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileNameA(&noBuffer.ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_INITIALIZATION));
}
