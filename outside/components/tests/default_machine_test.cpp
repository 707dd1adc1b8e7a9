/*
 * Checks that a machine attached to a fresh directory names a utility directory in the display
 * class's registry entry. All four component rows must load from there and export GetCurSetting.
 */
#include <unistd.h>

#include <filesystem>

#include "component_fixture.h"
#include "machine/machine.h"

using namespace components_test;

// A new user's machine: the three modules sit in the utility directory that
// the driver's installation names, so the store finds them at once.
TEST(DefaultMachine, HasTheModulesInItsUtilityDirectory) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart, and clearing first removes anything left from an
    // earlier run.
    fs::path root = fs::temp_directory_path() / ("vyx-components-" + std::to_string(getpid()));
    fs::remove_all(root);
    vyx::machine::OpenResult opened = vyx::machine::Attach(root);
    ASSERT_TRUE(opened.machine) << opened.error;
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                            "System\\CurrentControlSet\\Services\\Class\\Display\\0000\\UTILITY", 0,
                            KEY_READ, &key), ERROR_SUCCESS);
    char dir[64] = {};
    DWORD size = sizeof dir - 1;
    EXPECT_EQ(RegQueryValueExA(key, "UtilityDir", nullptr, nullptr, reinterpret_cast<BYTE*>(dir), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    for (const ComponentRow& row : kComponents) {
        // UtilityDir names the directory that holds utility, so the modules are looked for one
        // level below it.
        HMODULE module = LoadLibraryA((std::string(dir) + "\\utility\\" + row.module).c_str());
        ASSERT_NE(module, nullptr) << row.module;
        EXPECT_NE(GetProcAddress(module, (std::string(row.prefix) + "GetCurSetting").c_str()), nullptr);
        FreeLibrary(module);
    }
    fs::remove_all(root);
}
