// The suite's installation puts Magnivue beside its hook module in the
// utility directory, where the module census finds the zoom loader.
#include <gtest/gtest.h>

#include "devicecontext.h"
#include "machine/paths.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

// Runs the built vyxsetup.exe with no arguments and returns its exit code. It returns 99 when the
// process cannot start, and 98 stays when the code cannot be read. The wait stops after 60
// seconds, and a setup still running then reports STILL_ACTIVE rather than 0.
DWORD RunSetup() {
    std::string setup =
        vyx::machine::WindowsPathForHost(vyx::testing::BuiltBinaryDir() / "vyxsetup.exe");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(setup.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return 99;
    WaitForSingleObject(started.hProcess, 60000);
    DWORD code = 98;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return code;
}

// Returns -1 when the first display cannot be opened; otherwise it returns the number of
// MODULE_ZOOM modules the device context counts.
int ZoomCensus() {
    DisplayDeviceContext context;
    if (!context.Open("\\\\.\\DISPLAY1")) return -1;
    return context.ModuleCensus(MODULE_ZOOM);
}

}  // namespace

TEST(MagnivueInstall, TheCensusFindsTheZoomLoaderOnceInstalled) {
    DescriptionBuilder d;
    // The three other utility modules are installed before setup, so the first census looks at
    // installed modules and still finds no zoom loader.
    for (const char* module : {"vyxudisp.dll", "vyxut3d.dll", "vyxupage.dll"})
        d.Install(std::string("C:\\Program Files\\Vyx\\utility\\") + module, module);
    TestMachine m(d);
    EXPECT_EQ(ZoomCensus(), 0) << "nothing installed yet";
    ASSERT_EQ(RunSetup(), 0u);
    for (const char* file : {"msgtrap.dll", "magnivue.exe"}) {
        std::string path = std::string("C:\\Program Files\\Vyx\\utility\\") + file;
        EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    }
    // The count rises from 0 to 1 only because setup has put msgtrap.dll and magnivue.exe in the
    // utility directory.
    EXPECT_EQ(ZoomCensus(), 1) << "the driver's zoom reply on the default adapter";
}
