#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

// Starts the sample inside the machine; its process handle.
HANDLE Start(const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return nullptr;
    CloseHandle(started.hThread);
    return started.hProcess;
}

// The status bar's text of the sample's frame once it has one.
std::string StatusOnceShown() {
    for (int i = 0; i < 200; ++i) {
        HWND frame = FindWindowA(nullptr, "Folders");
        HWND status = frame ? GetDlgItem(frame, 0xE801) : nullptr;
        char text[128] = "";
        if (status && GetWindowTextA(status, text, sizeof text) > 0) return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

}  // namespace

TEST(FoldersSample, BrowsesTheFolderOfItsCommandLineAndEndsWhenClosed) {
    DescriptionBuilder d;
    d.Install("C:\\Samples\\folders.exe", "folders.exe");
    TestMachine m(d);
    std::filesystem::create_directories(m.DriveC() / "Games" / "Racer");
    std::ofstream(m.DriveC() / "Games" / "readme.txt") << "hello";

    struct Case {
        const char* commandLine;
        const char* status;
    } cases[] = {
        {"C:\\Samples\\folders.exe C:\\Games", "C:\\Games: 2 items"},  // Racer, readme.txt
        {"C:\\Samples\\folders.exe", "C:\\: "},  // whatever the machine's C: holds
    };
    for (const Case& c : cases) {
        HANDLE process = Start(c.commandLine);
        ASSERT_NE(process, nullptr) << c.commandLine;
        // The tree selects the root folder; the list shows it, the status bar counts it.
        std::string status = StatusOnceShown();
        EXPECT_EQ(status.rfind(c.status, 0), 0u) << c.commandLine << ": " << status;
        PostMessageA(FindWindowA(nullptr, "Folders"), WM_CLOSE, 0, 0);
        ASSERT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0) << c.commandLine;
        DWORD code = 1;
        GetExitCodeProcess(process, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(process);
    }
}
