/*
 * Checks ModuleCensus, the per-type answer to whether a utility module is offered, on simulated
 * machines with module files placed in the system and utility module directories. The first test
 * confirms that each type needs its files, its page-enable bit and its rule. Later tests check
 * that display mode, OS family and missing registry or driver facts override the files, that split
 * pairs do not count, and that FileExistsInDirectory and the census leave the current directory
 * unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devicecontext.h"
#include "fileprobe.h"
#include "machines.h"

namespace {

using namespace utilenv_test;

// Copied into std::string so that paths can be built with +.
const std::string kSys = kSystemDir;
const std::string kUtil = kUtilityModules;

// Rewrites the page-enable value where the OS family keeps it.
void SetPageEnable(const DisplayDeviceContext& context, DWORD bits) {
    // Windows 9x keeps PAGE_ENABLE under the driver key's UTILITY subkey; the NT family keeps a
    // single prefixed value. ASSERT_EQ is usable here because the helper returns void.
    if (context.OsFamilyFlags() & OS_WIN9X) {
        std::string subKey = context.DriverKey() + "\\UTILITY";
        ASSERT_EQ(context.WriteValueDword("PAGE_ENABLE", bits, subKey.c_str()), 1);
    } else {
        ASSERT_EQ(context.WriteValueDword("Vyx.Utility.PAGE_ENABLE", bits), 1);
    }
}

// One census case: the type under test, the chip family, the index passed to MachineFor, the OS,
// the files that must exist, the expected answer, and adapter 1's output code, which is 1 unless
// given.
struct CensusCase {
    unsigned type;
    ChipFamily family;
    int index;
    const char* os;
    std::vector<std::string> files;
    int result;
    const char* outputCode = "1";
};

// Each case is checked three ways. With everything in place the census gives the expected answer;
// clearing only that type's page-enable bit gives 0; and removing any one of its files gives 0.
TEST(ModuleCensus, EachTypeNeedsItsFilesItsBitAndItsRule) {
    // Most types answer 1, but the info-page cases expect 0x40 and the zoom cases expect 3, the
    // zoom_support value set below.
    const CensusCase cases[] = {
        {MODULE_DISPLAY_PAGE, ChipFamily::Q1, 0, "98", {kSys + "\\vyxshq1.dll"}, 1},
        {MODULE_DISPLAY_PAGE, ChipFamily::SecondGeneration, 0, "95", {kUtil + "\\vyxudisp.dll"}, 1},
        {MODULE_DISPLAY_PAGE, ChipFamily::Q3, 1, "2000", {kSys + "\\vyxshq3.dll"}, 1},
        {MODULE_TV_PAGE, ChipFamily::Q3, 0, "98", {kSys + "\\vyxpgq3.dll"}, 1, "0x1002"},
        {MODULE_TV_PAGE, ChipFamily::Q3, 1, "98", {kSys + "\\vyxpgq3.dll"}, 1, "0x1002"},
        {MODULE_TV_PAGE, ChipFamily::OtherMakerDevice, 0, "NT4", {kUtil + "\\vyxtv.dll"}, 1, "0x2002"},
        {MODULE_VIDEO_PAGE, ChipFamily::Q2, 0, "98", {kSys + "\\vyxpgq2.dll"}, 1},
        {MODULE_VIDEO_PAGE, ChipFamily::SecondGeneration, 1, "2000", {kUtil + "\\vyxvideo.dll"}, 1},
        {MODULE_GAMMA_PAGE, ChipFamily::Q1, 0, "Me", {kSys + "\\vyxpgq1.dll"}, 1},
        {MODULE_GAMMA_PAGE, ChipFamily::SecondGeneration, 2, "98", {kUtil + "\\vyxgamma.dll"}, 1},
        {MODULE_PANEL_PAGE, ChipFamily::Q1, 0, "98", {kUtil + "\\panelout.dll"}, 1, "0x1002"},
        {MODULE_PANEL_PAGE, ChipFamily::Q1, 0, "2000", {kSys + "\\paneloutq1.dll"}, 1, "0x1002"},
        {MODULE_PANEL_PAGE, ChipFamily::SecondGeneration, 0, "2000", {kUtil + "\\panelout.dll"}, 1, "0x1002"},
        {MODULE_3D_PAGE, ChipFamily::Q2, 0, "98", {kSys + "\\vyx3dq2.dll"}, 1},
        {MODULE_3D_PAGE, ChipFamily::SecondGeneration, 3, "2000", {kUtil + "\\vyxut3d.dll"}, 1},
        {MODULE_INFO_PAGE, ChipFamily::Q1, 0, "98", {kSys + "\\vyxifq1.dll", kSys + "\\infoq1.dll"}, 0x40},
        {MODULE_INFO_PAGE, ChipFamily::SecondGeneration, 0, "2000",
         {kUtil + "\\vyxuinfo.dll", kUtil + "\\vyxufile.dll"}, 0x40},
        {MODULE_SETTING_MANAGER, ChipFamily::Q1, 0, "98", {kSys + "\\vyxsmgr.dll"}, 1},
        {MODULE_SETTING_MANAGER, ChipFamily::SecondGeneration, 0, "Me", {kUtil + "\\tagwell.dll"}, 1},
        {MODULE_HUD, ChipFamily::Q1, 0, "98", {kUtil + "\\HUD\\hud.exe", kSys + "\\vyx3dq1.dll"}, 1},
        {MODULE_HUD, ChipFamily::SecondGeneration, 0, "98",
         {kUtil + "\\HUD\\hud.exe", kUtil + "\\vyxut3d.dll"}, 1},
        {MODULE_HOTKEYS, ChipFamily::SecondGeneration, 0, "98",
         {kUtil + "\\keytable.dll", kUtil + "\\vyxut3d.dll"}, 1, "0x2001"},
        {MODULE_ZOOM, ChipFamily::Q1, 0, "98", {kUtil + "\\msgtrap.dll", kUtil + "\\magnivue.exe"}, 3},
        {MODULE_ZOOM, ChipFamily::SecondGeneration, 0, "Me",
         {kSys + "\\msgtrap.dll", kSys + "\\magnivue.exe"}, 3},
    };
    for (const CensusCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " on " << c.os << ", "
                                          << c.files.front());
        // zoom_support is 3 for every case, and the zoom cases expect exactly that value back from
        // the census.
        TestMachine m(MachineFor(c.os, c.family, c.index)
                          .Set("adapter 1", "output_code", c.outputCode)
                          .Set("adapter 1", "zoom_support", "3"));
        for (const std::string& file : c.files) PutFile(m, file);
        DisplayDeviceContext context;
        ASSERT_EQ(context.Open("\\\\.\\DISPLAY1"), 1);
        EXPECT_EQ(context.ModuleCensus(c.type), c.result);

        // The bit is restored before the file checks so that only the missing file can explain a
        // 0.
        SetPageEnable(context, kAllPages & ~c.type);
        EXPECT_EQ(context.ModuleCensus(c.type), 0) << "page bit cleared";
        SetPageEnable(context, kAllPages);

        for (const std::string& file : c.files) {
            // The first three characters of the guest path are dropped before it is mapped to a
            // host file.
            std::filesystem::path host = m.HostPathOnC(file.substr(3));
            // Each file is renamed away and back in turn, so only one is missing at a time.
            std::filesystem::rename(host, host.string() + ".away");
            EXPECT_EQ(context.ModuleCensus(c.type), 0) << file << " missing";
            std::filesystem::rename(host.string() + ".away", host);
        }
    }
}

// Every module file of every type, in both directories.
void PutEverything(const TestMachine& m) {
    // Every name goes into both directories, so each family finds its modules wherever it looks;
    // hud.exe exists only in the HUD subfolder of the utility directory.
    for (const char* name : {"vyxshq1.dll", "vyxudisp.dll", "vyxpgq1.dll", "vyxtv.dll",
                             "vyxvideo.dll", "vyxgamma.dll", "panelout.dll", "paneloutq1.dll",
                             "vyx3dq1.dll", "vyxut3d.dll", "vyxifq1.dll", "infoq1.dll",
                             "vyxuinfo.dll", "vyxufile.dll", "vyxsmgr.dll", "tagwell.dll",
                             "keytable.dll", "msgtrap.dll", "magnivue.exe"}) {
        PutFile(m, kSys + "\\" + name);
        PutFile(m, kUtil + "\\" + name);
    }
    PutFile(m, kUtil + "\\HUD\\hud.exe");
}

// Every module type, used to sweep the census; the offered masks below select among these.
const unsigned kAllTypes[] = {MODULE_DISPLAY_PAGE, MODULE_TV_PAGE,   MODULE_VIDEO_PAGE,
                              MODULE_GAMMA_PAGE,   MODULE_PANEL_PAGE, MODULE_3D_PAGE,
                              MODULE_INFO_PAGE,    MODULE_SETTING_MANAGER, MODULE_HUD,
                              MODULE_HOTKEYS,      MODULE_ZOOM};

// All page files and rule conditions are met, so only the changed field decides. Safe mode or 4
// bits per pixel turns every type off, 8 bits per pixel turns off only the 3D page, and the NT
// family narrows the offer to the mask 0x7f.
TEST(ModuleCensus, ModeAndFamilyDecideBeforeAnyFile) {
    struct Case {
        const char* why;
        const char* os;
        const char* field;  // "section:key"
        const char* value;
        unsigned offered;   // the types that still answer non-zero
    } cases[] = {
        {"all there", "98", "machine:safe_mode", "no", 0x7ff},
        {"safe mode", "98", "machine:safe_mode", "yes", 0},
        {"16 colours", "98", "screen:bits_per_pixel", "4", 0},
        {"256 colours", "98", "screen:bits_per_pixel", "8", 0x7ff & ~MODULE_3D_PAGE},
        {"16 bits", "98", "screen:bits_per_pixel", "16", 0x7ff},
        {"NT family", "2000", "machine:safe_mode", "no", 0x7f},
        {"NT 4", "NT4", "machine:safe_mode", "no", 0x7f},
    };
    for (const Case& c : cases) {
        std::string field = c.field;
        // The field is split at the colon, so machine:safe_mode sets key safe_mode in section
        // machine.
        size_t colon = field.find(':');
        // Mode 1 with the TV on the second path: every rule of this adapter holds.
        TestMachine m(MachineFor(c.os, ChipFamily::SecondGeneration)
                          .Set("adapter 1", "second_output_code", "0x1002")
                          .Set("adapter 1", "path_flags", "0x10")
                          .Set(field.substr(0, colon), field.substr(colon + 1), c.value));
        PutEverything(m);
        DisplayDeviceContext context;
        ASSERT_EQ(context.Open("\\\\.\\DISPLAY1"), 1);
        for (unsigned type : kAllTypes)
            EXPECT_EQ(context.ModuleCensus(type) != 0, (c.offered & type) != 0)
                << c.why << ": type " << type;
    }
}

// Each case lacks one fact the census depends on while every file is present, and every type must
// answer 0. A context that was never opened behaves the same way.
TEST(ModuleCensus, MissingFactsAnswerZero) {
    struct Case {
        const char* why;
        DescriptionBuilder machine;
        const char* device;
    } cases[] = {
        {"another vendor", MachineFor("98", ChipFamily::OtherVendor), "\\\\.\\DISPLAY1"},
        {"no page-enable value",
         MachineFor("98", ChipFamily::Q1).SeedRegistry(UtilitySeed(-1)), "\\\\.\\DISPLAY1"},
        {"no directory value",
         MachineFor("98", ChipFamily::Q1).SeedRegistry(UtilitySeed(kAllPages, nullptr)),
         "\\\\.\\DISPLAY1"},
        {"no channel values",
         DescriptionBuilder().Os("2000").Set("adapter 1", "pci_id", Hex(PciOf(ChipFamily::Q1))),
         "\\\\.\\DISPLAY1"},
        {"no driver", MachineFor("98", ChipFamily::Q1).Set("adapter 1", "maker_driver", "no"),
         "\\\\.\\DISPLAY1"},
        {"not opened", MachineFor("98", ChipFamily::Q1), nullptr},
    };
    for (const Case& c : cases) {
        TestMachine m(c.machine);
        PutEverything(m);
        DisplayDeviceContext context;
        if (c.device) context.Open(c.device);
        for (unsigned type : kAllTypes) EXPECT_EQ(context.ModuleCensus(type), 0) << c.why << " " << type;
    }
    // On a complete machine, the type values 0, 3, 0x800 and all bits set must also answer 0.
    TestMachine m(MachineFor("98", ChipFamily::Q1));
    PutEverything(m);
    DisplayDeviceContext context;
    ASSERT_EQ(context.Open("\\\\.\\DISPLAY1"), 1);
    for (unsigned type : {0u, 3u, 0x800u, 0xffffffffu}) EXPECT_EQ(context.ModuleCensus(type), 0) << type;
}

// vyxuinfo.dll is present without vyxufile.dll, and the zoom pair is split across the two
// directories, so neither type is offered.
TEST(ModuleCensus, HalfInstalledPairsDoNotCount) {
    TestMachine m(MachineFor("98", ChipFamily::SecondGeneration));
    PutFile(m, kUtil + "\\vyxuinfo.dll");
    PutFile(m, kUtil + "\\msgtrap.dll");
    PutFile(m, kSys + "\\magnivue.exe");
    DisplayDeviceContext context;
    ASSERT_EQ(context.Open("\\\\.\\DISPLAY1"), 1);
    EXPECT_EQ(context.ModuleCensus(MODULE_INFO_PAGE), 0);
    EXPECT_EQ(context.ModuleCensus(MODULE_ZOOM), 0);
}

// A folder with only the directory attribute is not a match, but one with a further attribute is.
// Names match regardless of case, and wildcards work. A directory that cannot be entered gives 0,
// and the current directory stays C:\WINDOWS after every call.
TEST(FileExistsInDirectory, FoldersCountOnlyWithMoreThanTheDirectoryAttribute) {
    TestMachine m(MachineFor("98", ChipFamily::SecondGeneration));
    PutFolder(m, kUtil + "\\vyxudisp.dll");
    // The true argument gives this folder a further attribute; the case list calls it read-only.
    PutFolder(m, kUtil + "\\vyxtv.dll", true);
    PutFile(m, kUtil + "\\Vyxgamma.DLL");
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\WINDOWS"));
    struct Case {
        const char* name;
        const char* directory;
        int found;
    } cases[] = {
        {"vyxudisp.dll", kUtilityModules, 0},
        {"vyxtv.dll", kUtilityModules, 1},  // read-only folder
        {"vyxgamma.dll", kUtilityModules, 1},
        {"*.DLL", kUtilityModules, 1},
        {"nothing.dll", kUtilityModules, 0},
        {"vyxgamma.dll", "C:\\Program Files\\Vyx\\nowhere", 0},
        {"SYSTEM", "C:\\WINDOWS", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileExistsInDirectory(c.name, c.directory), c.found) << c.name << " in " << c.directory;
        EXPECT_EQ(CurrentDirectory(), "C:\\WINDOWS");
    }
}

// Every census call, whatever it probes, must leave the current directory as it was set
// beforehand.
TEST(ModuleCensus, LeavesTheCurrentDirectoryAsItWas) {
    TestMachine m(MachineFor("98", ChipFamily::Q1).Set("adapter 1", "output_code", "0x2001"));
    PutEverything(m);
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\Program Files"));
    DisplayDeviceContext context;
    ASSERT_EQ(context.Open("\\\\.\\DISPLAY1"), 1);
    for (unsigned type : kAllTypes) {
        context.ModuleCensus(type);
        EXPECT_EQ(CurrentDirectory(), "C:\\Program Files") << type;
    }
}

}  // namespace
