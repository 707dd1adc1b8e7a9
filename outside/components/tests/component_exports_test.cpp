/*
 * Checks that the registry text MissingExports, under a component's key, removes the listed
 * functions from that component's module when it loads. Each case builds a fresh machine, loads
 * the modules of all four rows and expects exactly the named prefixed exports to be missing.
 * Modules and prefixes that two components share must keep the other component's functions.
 */
#include <algorithm>

#include "component_fixture.h"

using namespace components_test;

TEST(ComponentExports, MachineCanTakeExportsAway) {
    const char* const names[] = {"GetVersion",    "GetCurTree",        "GetDescription",
                                 "GetCurSetting", "CanRestoreSetting", "DoRestoreSetting"};
    // The cases show that names match without regard to case and may be split by commas or spaces.
    // They must be bare export names: "GammaGetVersion" removes nothing, so only
    // GammaDoRestoreSetting goes.
    struct Case {
        const char* component;
        const char* missing;  // the machine's "MissingExports"
        std::vector<std::string> gone;
    } cases[] = {
        {"3D", "CanRestoreSetting", {"SMCanRestoreSetting"}},
        {"Display", "getcursetting", {"SMGetCurSetting"}},
        {"Video", "GetVersion, GetCurTree", {"VideoGetVersion", "VideoGetCurTree"}},
        {"Gamma", "DoRestoreSetting GammaGetVersion", {"GammaDoRestoreSetting"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        TestMachine m(ComponentMachine());
        SetComponentText(c.component, "MissingExports", c.missing);
        for (const ComponentRow& row : kComponents) {
            HMODULE module = LoadLibraryA((std::string(kUtility) + "\\" + row.module).c_str());
            ASSERT_NE(module, nullptr);
            for (const char* name : names) {
                std::string full = std::string(row.prefix) + name;
                // A name counts as gone only on the row of the case's component. So
                // SMCanRestoreSetting stays in the Display module, and VideoGetVersion going
                // leaves GammaGetVersion in the shared page module.
                bool gone = std::find(c.gone.begin(), c.gone.end(), full) != c.gone.end() &&
                            std::string(row.name) == c.component;
                // Poisoning the last error shows that GetProcAddress itself set
                // ERROR_PROC_NOT_FOUND.
                SetLastError(0xdeadbeef);
                FARPROC proc = GetProcAddress(module, full.c_str());
                EXPECT_EQ(proc == nullptr, gone) << row.name << " " << full;
                if (gone) {
                    EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
                }
            }
            FreeLibrary(module);
        }
        // Read when the module starts: the next load has them all again.
        SetComponentText(c.component, "MissingExports", "");
        Module again(Row(c.component).module);
        for (const std::string& full : c.gone) EXPECT_NE(GetProcAddress(again.Handle(), full.c_str()), nullptr);
    }
}
