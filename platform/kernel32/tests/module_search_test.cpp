/*
 * Checks how LoadLibraryA finds a module by name. It covers which folder of the search order wins
 * when several hold the same file, and that the executable's folder comes before the current
 * directory. It also covers how names with no extension, a final dot, another extension or a full
 * path, or an empty name, either load or fail. LoadedPath loads a name, keeps the last error and
 * reports the file name of what was loaded. It then frees the module, so each case starts with
 * nothing loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "child_process.h"

namespace vyx::testing {
namespace {

namespace fs = std::filesystem;

std::string LoadedPath(LPCSTR name, DWORD& error) {
    // The sentinel makes a stale last error impossible to mistake for the error the load is
    // expected to set.
    SetLastError(0xdeadbeef);
    HMODULE module = LoadLibraryA(name);
    error = GetLastError();
    // A failed load gives the empty string, which the cases compare against "" for a module that
    // was not found.
    if (!module) return {};
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, sizeof path);
    // The module is freed at once so the next lookup searches the folders again instead of finding
    // the module already loaded.
    FreeLibrary(module);
    return path;
}

// The same module name in several folders: the first folder of the search
// order that has it wins.
TEST(ModuleSearch, FolderOrder) {
    TestMachine machine;
    fs::create_directories(machine.HostPathOnC("WORK"));
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\WORK"));
    fs::path built = BuiltBinaryDir() / kFixtureModule;
    static const struct {
        std::vector<const char*> folders;  // where the module is, below C:
        const char* loaded;
    } cases[] = {
        {{"WORK", "WINDOWS\\SYSTEM", "WINDOWS"}, "C:\\WORK\\procfix.dll"},
        {{"WINDOWS\\SYSTEM", "WINDOWS"}, "C:\\WINDOWS\\SYSTEM\\procfix.dll"},
        {{"WINDOWS"}, "C:\\WINDOWS\\procfix.dll"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Every copy is removed first so only this case's folders hold the module; a link left
        // from an earlier case would otherwise win.
        for (const char* folder : {"WORK", "WINDOWS\\SYSTEM", "WINDOWS"})
            fs::remove(machine.HostPathOnC(std::string(folder) + "\\procfix.dll"));
        for (const char* folder : c.folders)
            fs::create_symlink(built, machine.HostPathOnC(std::string(folder) + "\\procfix.dll"));
        DWORD error;
        EXPECT_EQ(LoadedPath("procfix", error), c.loaded);
        // Only the case with no copy anywhere checks the error: {} expects "" and
        // ERROR_MOD_NOT_FOUND.
        if (!*c.loaded) {
            EXPECT_EQ(error, static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
        }
    }
}

// The executable's own folder comes before the current directory.
TEST(ModuleSearch, ExecutableFolderFirst) {
    TestMachine machine(DescriptionBuilder()
                            .Install("C:\\APP\\procfix.exe", kFixtureProgram)
                            .Install("C:\\APP\\procfix.dll", kFixtureModule)
                            .Install("C:\\WORK\\procfix.dll", kFixtureModule));
    FixtureLog log(machine);
    // The program starts in C:\WORK, so both folders hold the module, and the logged path shows
    // that C:\APP won; the file name keeps the case it was asked for, PROCFIX.DLL.
    RunToEnd("C:\\APP\\procfix.exe load PROCFIX.DLL", "C:\\WORK");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"attach", "loaded C:\\APP\\PROCFIX.DLL", "detach-exit"}));
}

TEST(ModuleSearch, NamesAndExtensions) {
    TestMachine machine(DescriptionBuilder()
                            .Install("C:\\WINDOWS\\procfix.dll", kFixtureModule)
                            .Install("C:\\WINDOWS\\procfix", kFixtureModule)
                            .Install("C:\\WINDOWS\\procfix.mod", kFixtureModule));
    // ".dll" is added only to a name without a dot. "procfix" loads procfix.dll, "procfix." loads
    // the file named procfix, and "C:\WINDOWS\PROCFIX" becomes PROCFIX.dll.
    static const struct {
        const char* name;
        const char* loaded;
        DWORD error;
    } cases[] = {
        {"procfix", "C:\\WINDOWS\\procfix.dll", 0},
        {"procfix.", "C:\\WINDOWS\\procfix", 0},  // a final dot: no extension
        {"PROCFIX.MOD", "C:\\WINDOWS\\PROCFIX.MOD", 0},
        {"C:\\WINDOWS\\PROCFIX", "C:\\WINDOWS\\PROCFIX.dll", 0},
        {"C:\\NOWHERE\\procfix.dll", "", ERROR_MOD_NOT_FOUND},
        {"C:\\WINDOWS\\nosuch.dll", "", ERROR_MOD_NOT_FOUND},
        {"C:\\WINDOWS\\win.ini", "", ERROR_BAD_FORMAT},
        {"", "", ERROR_INVALID_PARAMETER},
    };
    // The file exists but is not a module, so loading it by full path gives ERROR_BAD_FORMAT
    // rather than not found.
    std::ofstream(machine.HostPathOnC("WINDOWS\\win.ini")) << "[windows]\n";
    for (const auto& c : cases) {
        DWORD error;
        EXPECT_EQ(LoadedPath(c.name, error), c.loaded) << c.name;
        // Cases with error 0 check only the loaded path.
        if (c.error) {
            EXPECT_EQ(error, c.error) << c.name;
        }
    }
}

}  // namespace
}  // namespace vyx::testing
