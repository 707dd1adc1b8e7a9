/*
 * Exercises how TagList captures, saves, loads and applies the per-component setting trees of a
 * tag, always against a StoreMachine whose fake component modules log each call and take their
 * behaviour from a VYX_STOREFIX_<component> environment variable. A test sets behaviours with
 * Behave, runs the TagList call, then checks the INI sections the store wrote, the roots left on
 * the list and the call log. TearDown clears every behaviour variable so one test's answers never
 * reach the next. Captures come before loads and applies, since the latter read the files the
 * capture writes.
 */
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "paths.h"
#include "settingtree.h"
#include "store_machine.h"
#include "taglist.h"

namespace store_test {
namespace {

using Lines = std::vector<std::string>;

// Component sections in the order the list's roots use: Root(i) carries kSections[i] as its item
// name, and each entry also suffixes a behaviour variable.
const char* kSections[] = {"Display", "3D", "Gamma", "Video"};

class SnapshotTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The environment is process-wide, so a behaviour left set here would change the fake
        // components of every later test.
        for (const char* c : kSections) unsetenv((std::string("VYX_STOREFIX_") + c).c_str());
    }
    static void Behave(const char* component, const char* behaviour) {
        // The last argument 1 overwrites any earlier behaviour for the same component.
        setenv((std::string("VYX_STOREFIX_") + component).c_str(), behaviour, 1);
    }
    // A normal tag with a setting file, on a machine made by the fixture.
    int AddNormalTag(TagList& list, const char* name) {
        int slot = -1;
        // EXPECT rather than ASSERT because a fatal assertion cannot sit in a function returning
        // int; on failure the test goes on with slot -1.
        EXPECT_EQ(list.AddTag(false, name, "", true, &slot), 1);
        return slot;
    }
    std::string Device() const { return CurrentDeviceName(); }
};

class SnapshotMachineTest : public SnapshotTest {
protected:
    // Built with the default WithComponents() description before each test body, so every test
    // starts on a fresh profile and an empty call log.
    StoreMachine m;
};

TEST_F(SnapshotMachineTest, CaptureWritesEveryComponentAndRefreshesRoots) {
    TagList list;
    int slot = AddNormalTag(list, "Work");
    // Normal slot 0 maps to vyxsm000.nor in the profile directory, which the next line names.
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 1);
    std::string file = m.InProfileDirectory("vyxsm000.nor");
    // The components' roots have identifier -1: no 000ID.
    for (const char* section : kSections) {
        // The root keys start with 000 and its value is the component's "now-<section>" answer;
        // the children use 011, 021 and the nested 0210022, with identifiers 5, 6 and 7. In this
        // data C is 1 only on the node that has a child, and Nx is 1 only on the node followed by
        // a sibling.
        EXPECT_EQ(m.SectionLines(file, section),
                  (Lines{"000V=now-" + std::string(section), "011C=0", "011Nx=1", "011ID=5",
                         "011V=1", "021C=1", "021Nx=0", "021ID=6", "0210022C=0", "0210022Nx=0",
                         "0210022ID=7", "0210022V=2"}))
            << section;
    }
    // The roots are copies: names and leaf values, no identifiers.
    for (int i = 0; i < kComponentCount; ++i) {
        SettingNode* root = list.Root(i);
        EXPECT_STREQ(root->itemName, kSections[i]);
        ASSERT_NE(root->firstChild, nullptr);
        EXPECT_STREQ(root->firstChild->value, "1");
        // The captured child keeps its value "1" but its identifier is 0 on the list, unlike the 5
        // written to the file.
        EXPECT_EQ(root->firstChild->identifier, 0);
    }
    // One call per component, so four in all; Display goes first and receives the device name.
    EXPECT_EQ(m.CallLog().size(), 4u);
    EXPECT_EQ(m.CallLog()[0], "Display GetCurSetting " + Device());
}

TEST_F(SnapshotMachineTest, ScratchSlotsOnlyWriteTheirFiles) {
    TagList list;
    // The two scratch slots, -1 and -2, write .gam files in the profile directory rather than a
    // numbered tag file.
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), true, -1), 1);
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, -2), 1);
    for (const char* name : {"vyxsmcur.gam", "vyxsmcu2.gam"})
        EXPECT_EQ(m.SectionLines(m.InProfileDirectory(name), "Video").at(0), "000V=now-Video");
    // A scratch capture does not refresh the list's roots, so every root stays without children.
    for (int i = 0; i < kComponentCount; ++i) EXPECT_EQ(list.Root(i)->firstChild, nullptr);
}

TEST_F(SnapshotMachineTest, SavingAllRootsReplacesTheFileOneRootKeepsTheRest) {
    TagList list;
    int slot = AddNormalTag(list, "Work");
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 1);
    std::string file = m.InProfileDirectory("vyxsm000.nor");
    // A foreign section that a single-root save must keep and a save of every root must drop.
    WritePrivateProfileStringA("Stray", "Key", "1", file.c_str());

    SettingNode root;
    root.identifier = 12;
    SettingNode::SetText(root.value, "only video");
    root.firstChild = new SettingNode;
    root.firstChild->identifier = 9;
    SettingNode::SetText(root.firstChild->value, "1");
    // Index 3 is Video, so only that section is rewritten from the hand-built root.
    ASSERT_EQ(list.SaveComponentTrees(false, slot, &root, 3), 1);
    // The section is replaced whole: nothing of the captured tree stays behind.
    EXPECT_EQ(m.SectionLines(file, "Video"),
              (Lines{"000V=only video", "000ID=12", "011C=0", "011Nx=0", "011ID=9", "011V=1"}));
    EXPECT_EQ(m.SectionLines(file, "Stray"), Lines{"Key=1"});

    // Saving every root starts a new file. Roots refreshed by a capture take
    // no value or identifier from it.
    ASSERT_EQ(list.SaveComponentTrees(false, slot, nullptr, 0), 1);
    // Passing nullptr and 0 rewrites the file from the list's roots, so the stray section is gone.
    EXPECT_TRUE(m.SectionLines(file, "Stray").empty());
    // The captured Display root holds no value or identifiers, so it is written as 000V= with
    // every ID 0, while the leaf values 1 and 2 survive.
    EXPECT_EQ(m.SectionLines(file, "Display"),
              (Lines{"000V=", "000ID=0", "011C=0", "011Nx=1", "011ID=0", "011V=1", "021C=1", "021Nx=0",
                     "021ID=0", "0210022C=0", "0210022Nx=0", "0210022ID=0", "0210022V=2"}));
    // The child was allocated here, so it is freed here, and the pointer is cleared before root
    // goes out of scope.
    FreeSettingTree(root.firstChild);
    root.firstChild = nullptr;
}

TEST_F(SnapshotMachineTest, LoadReadsRootsAndLetsComponentsDescribeThem) {
    TagList list;
    int slot = AddNormalTag(list, "Work");
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 1);
    // Clearing here keeps the capture's calls out of the log checked below.
    m.ClearCallLog();
    Behave("Gamma", "describe");
    TagList reader;
    // A second TagList reads the tag's file. Each component gets one GetDescription call with its
    // stored root value.
    ASSERT_EQ(reader.LoadTagSettings(false, slot), 1);
    EXPECT_EQ(m.CallLog(), (Lines{"Display GetDescription now-Display", "3D GetDescription now-3D",
                                  "Gamma GetDescription now-Gamma",
                                  "Video GetDescription now-Video"}));
    SettingNode* display = reader.Root(0);
    EXPECT_STREQ(display->keyPath, "000");
    // Unlike a capture's copies, a load keeps the identifiers stored in the file.
    EXPECT_EQ(display->firstChild->identifier, 5);
    EXPECT_STREQ(display->firstChild->nextSibling->firstChild->keyPath, "0210022");
    // With "describe", Gamma's root is replaced by a ModuleNode whose value comes from the
    // component, not from the file.
    EXPECT_STREQ(reader.Root(2)->GetRuntimeClass(), "ModuleNode");
    EXPECT_STREQ(reader.Root(2)->value, "described-Gamma");
    // The module whose nodes the root now holds stays loaded.
    EXPECT_NE(GetModuleHandleA("vyxupage.dll"), nullptr);
    // Display's module only answered, so it is not left loaded.
    EXPECT_EQ(GetModuleHandleA("vyxudisp.dll"), nullptr);
}

TEST_F(SnapshotMachineTest, LoadFromFileTakesNoIdentityAndAsksNoComponent) {
    TagList list;
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), true, -1), 1);
    m.ClearCallLog();
    // A load from an explicit file path sets the root keyPath to "NULL", not "000", and makes no
    // component call. The stored child identifier 5 is still read back.
    ASSERT_EQ(list.LoadSettingsFromFile(m.InProfileDirectory("vyxsmcur.gam").c_str()), 1);
    EXPECT_STREQ(list.Root(1)->value, "now-3D");
    EXPECT_STREQ(list.Root(1)->keyPath, "NULL");
    EXPECT_EQ(list.Root(1)->firstChild->identifier, 5);
    EXPECT_TRUE(m.CallLog().empty());
    // A file that does not exist fails the load with 0.
    EXPECT_EQ(list.LoadSettingsFromFile(m.InProfileDirectory("missing.gam").c_str()), 0);
}

TEST_F(SnapshotMachineTest, ApplyRestoresOnlyWhatTheComponentAccepts) {
    struct Case {
        const char* answer;
        bool restored;
    } cases[] = {{"restore 0 1", true}, {"restore 1 1", false}, {"restore 0 0", false}};
    TagList list;
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), true, -1), 1);
    // Loading the scratch capture gives the list roots for the apply below.
    ASSERT_EQ(list.LoadTagSettings(true, -1), 1);
    for (const Case& c : cases) {
        m.ClearCallLog();
        Behave("Display", c.answer);
        Behave("3D", c.answer);
        Behave("Gamma", c.answer);
        Behave("Video", c.answer);
        EXPECT_EQ(list.ApplyToSystem(Device().c_str()), 1);
        int restores = 0;
        for (const std::string& line : m.CallLog())
            restores += line.find("DoRestoreSetting now-") != std::string::npos;
        EXPECT_EQ(restores, c.restored ? 4 : 0) << c.answer;
    }
}

// A component that says "nothing to restore" keeps that answer for the
// components after it: the outputs are set to 0 once per call.
TEST_F(SnapshotMachineTest, ApplyOutputsAreNotResetBetweenComponents) {
    TagList list;
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), true, -1), 1);
    ASSERT_EQ(list.LoadTagSettings(true, -1), 1);
    m.ClearCallLog();
    // Display and Video keep their default answer. 3D declines, and Gamma answers "restore 0 1",
    // so the expected restores are Display, Gamma and Video, in that order.
    Behave("3D", "restore 1 1");
    Behave("Gamma", "restore 0 1");
    EXPECT_EQ(list.ApplyToSystem(Device().c_str()), 1);
    Lines restored;
    for (const std::string& line : m.CallLog())
        if (line.find("DoRestoreSetting") != std::string::npos) restored.push_back(line);
    EXPECT_EQ(restored, (Lines{"Display DoRestoreSetting now-Display",
                               "Gamma DoRestoreSetting now-Gamma",
                               "Video DoRestoreSetting now-Video"}));
}

// A file captured while a module was missing lacks that component's section:
// the component has no stored settings, the others still load and apply.
TEST_F(SnapshotTest, MissingComponentModuleFailsOnlyThatComponent) {
    // Leaving out vyxut3d.dll removes the 3D component's module from the utility directory.
    StoreMachine m(WithComponents({"vyxut3d.dll"}));
    TagList list;
    int slot = AddNormalTag(list, "Work");
    // The capture reports 0 for the missing component, yet it still writes the sections of the
    // other three.
    EXPECT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 0);
    std::string file = m.InProfileDirectory("vyxsm000.nor");
    EXPECT_TRUE(m.SectionLines(file, "3D").empty());
    EXPECT_FALSE(m.SectionLines(file, "Video").empty());
    for (int load = 0; load < 2; ++load) {
        TagList reader;
        // Pass 0 loads by file path and pass 1 loads by tag slot; both must succeed and behave the
        // same.
        ASSERT_EQ(load ? reader.LoadTagSettings(false, slot) : reader.LoadSettingsFromFile(file.c_str()), 1);
        EXPECT_EQ(reader.Root(1)->firstChild, nullptr);
        EXPECT_STREQ(reader.Root(3)->value, "now-Video");
        m.ClearCallLog();
        EXPECT_EQ(reader.ApplyToSystem(Device().c_str()), 1);
        // The three present components each take two calls, so the absent one adds none.
        EXPECT_EQ(m.CallLog().size(), 6u) << load;  // can-restore and restore for the three others
    }
    // With settings stored for it, the missing module fails the apply.
    m.WriteText(file, m.ReadText(file) + "[3D]\r\n000V=x\r\n011C=0\r\n011Nx=0\r\n011ID=1\r\n011V=1\r\n");
    ASSERT_EQ(list.LoadSettingsFromFile(file.c_str()), 1);
    m.ClearCallLog();
    // The apply returns 0 because of 3D, but the other three components are still called, giving
    // six log lines.
    EXPECT_EQ(list.ApplyToSystem(Device().c_str()), 0);
    EXPECT_EQ(m.CallLog().size(), 6u) << ::testing::PrintToString(m.CallLog());
    // A section that is there but damaged still fails the load.
    m.WriteText(file, "[Display]\r\n011C=0\r\n");
    EXPECT_EQ(list.LoadSettingsFromFile(file.c_str()), 0);
    EXPECT_EQ(list.LoadTagSettings(false, slot), 0);
}

// A capture that dies midway (the last component ends the process) leaves
// the tag's file as it was: absent for a new tag, the previous one on a
// re-save; never a file with some components only.
TEST_F(SnapshotMachineTest, CaptureKilledMidwayLeavesTheFileAsItWas) {
    TagList list;
    int slot = AddNormalTag(list, "Work");
    std::string file = m.InProfileDirectory("vyxsm000.nor");
    // The child process sets the Video behaviour "die" only for itself and runs the capture. If
    // the capture returned, the child would exit with 0. The parent returns the child's exit code,
    // or -1 if the child did not exit normally.
    auto captureDying = [&] {
        pid_t pid = fork();
        if (pid == 0) {
            setenv("VYX_STOREFIX_Video", "die", 1);
            list.CaptureCurrentSettings(Device().c_str(), false, slot);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // 9 is the exit code the test expects from the dying Video component, not the 0 a completed
    // capture would give.
    EXPECT_EQ(captureDying(), 9);
    EXPECT_EQ(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 1);
    std::string before = m.ReadText(file);
    // Display's "items 3" makes the new capture differ from the saved one, so any partial write
    // would show in the comparison.
    Behave("Display", "items 3");
    EXPECT_EQ(captureDying(), 9);
    EXPECT_EQ(m.ReadText(file), before);
}

TEST_F(SnapshotMachineTest, SaveFailsWhenAKeyCannotBeWritten) {
    TagList list;
    int slot = AddNormalTag(list, "Work");
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 1);
    std::string file = m.InProfileDirectory("vyxsm000.nor");
    // An item's value no line can hold: nothing of the section is written.
    SettingNode root;
    root.firstChild = new SettingNode;
    root.firstChild->nextSibling = new SettingNode;
    // The second child is a sibling of the first; its value holds a line break.
    SettingNode::SetText(root.firstChild->nextSibling->value, "two\nlines");
    // Index 2 is Gamma. The save fails with 0 and shows exactly one damaged-files warning.
    EXPECT_EQ(list.SaveComponentTrees(false, slot, &root, 2), 0);
    EXPECT_EQ(WarningsShown(), 1);
    FreeSettingTree(root.firstChild);
    root.firstChild = nullptr;
}

// Modules are loaded by their full path below the utility directory only.
TEST_F(SnapshotMachineTest, NoUtilityDirectoryLoadsNoModule) {
    TagList list;
    int slot = AddNormalTag(list, "Work");
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 1);
    HKEY key = nullptr;
    // The driver's UTILITY key holds the utilitydir value that locates the component modules.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, (DriverKeyCopy() + "\\UTILITY").c_str(), 0,
                            KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    for (const char* dir : {"utility", ""}) {
        if (*dir)
            RegSetValueExA(key, "utilitydir", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir), 8);
        else
            RegDeleteValueA(key, "utilitydir");
        m.ClearCallLog();
        EXPECT_EQ(list.ApplyToSystem(Device().c_str()), 0) << dir;
        EXPECT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 0) << dir;
        // In both passes no module is loaded, so apply and capture fail with 0 and the log stays
        // empty.
        EXPECT_TRUE(m.CallLog().empty()) << dir;
    }
    RegCloseKey(key);
}

TEST_F(SnapshotMachineTest, EmptyCaptureLeavesSectionAndRootAlone) {
    TagList list;
    int slot = AddNormalTag(list, "Work");
    ASSERT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 1);
    std::string file = m.InProfileDirectory("vyxsm000.nor");
    Lines gammaBefore = m.SectionLines(file, "Gamma");
    SettingNode* gammaRoot = list.Root(2);
    // Gamma returns nothing and Video returns an extra item, so the capture mixes an empty answer
    // with a longer one.
    Behave("Gamma", "empty");
    Behave("Video", "items 3");
    // The empty answer makes the capture report 0, but the other components are still written.
    EXPECT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 0);
    EXPECT_EQ(m.SectionLines(file, "Gamma"), gammaBefore);
    // The Gamma root is the same object as before, not a replacement.
    EXPECT_EQ(list.Root(2), gammaRoot);
    Lines video = m.SectionLines(file, "Video");
    // Video's third item, key 031, shows the longer answer was saved.
    EXPECT_NE(std::find(video.begin(), video.end(), "031V=2"), video.end());
    EXPECT_FALSE(m.SectionLines(file, "Display").empty());
}

// The name of a tag's setting file comes from the profile, which anyone may
// edit: only a plain name inside the profile directory is used.
TEST_F(SnapshotMachineTest, SettingFileNamesOutsideTheDirectoryAreRefused) {
    // A file outside the profile directory whose contents must survive every refused name.
    m.WriteText("C:\\WINDOWS\\victim.ini", "[Display]\r\n000V=keep\r\n");
    TagList list;
    int slot = AddNormalTag(list, "Work");
    // Parent reference, absolute path, subdirectory, bare "..", drive-relative path and forward
    // slash; each one is used as slot 0's setting file name.
    for (const char* name : {"..\\victim.ini", "C:\\WINDOWS\\victim.ini", "sub\\x.nor", "..",
                             "C:victim.ini", "a/b.nor"}) {
        WritePrivateProfileStringA("NormalSetting", "Set0", name, ProfileFilePath().c_str());
        // A value the store must overwrite, so the check below proves the store itself set
        // ERROR_INVALID_NAME.
        SetLastError(0xdeadbeef);
        EXPECT_EQ(list.SaveComponentTrees(false, slot, nullptr, 0), 0) << name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_NAME)) << name;
        EXPECT_EQ(list.LoadTagSettings(false, slot), 0) << name;
        EXPECT_EQ(list.CaptureCurrentSettings(Device().c_str(), false, slot), 0) << name;
    }
    EXPECT_EQ(m.ReadText("C:\\WINDOWS\\victim.ini"), "[Display]\r\n000V=keep\r\n");
}

}  // namespace
}  // namespace store_test
