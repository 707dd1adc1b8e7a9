/*
 * Checks how the machine reports and changes directories. The first test runs all three directory
 * getters through one table of buffer sizes, because they share one rule. A large enough buffer
 * returns the length without the terminator; a short one returns the size needed, including the
 * terminator, and is left unwritten. The other tests check SetCurrentDirectoryA and
 * CreateDirectoryA against paths in various spellings, using C:\WINDOWS, SYSTEM and TEMP as a
 * fresh TestMachine provides them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "testing/test_machine.h"
#include "win32.h"

namespace fs = std::filesystem;
using vyx::testing::TestMachine;

TEST(Directories, ReturnedPathsFollowTheBufferSizeRule) {
    TestMachine m;
    // Fixes the current directory so GetCurrentDirectoryA has a known answer.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\WINDOWS\\TEMP"));
    using Getter = DWORD (*)(LPSTR, DWORD);
    struct Family {
        const char* name;
        Getter get;
        std::string expected;
    } families[] = {
        {"GetWindowsDirectoryA",
         [](LPSTR b, DWORD n) -> DWORD { return GetWindowsDirectoryA(b, n); }, "C:\\WINDOWS"},
        {"GetSystemDirectoryA", [](LPSTR b, DWORD n) -> DWORD { return GetSystemDirectoryA(b, n); },
         "C:\\WINDOWS\\SYSTEM"},
        {"GetCurrentDirectoryA", [](LPSTR b, DWORD n) { return GetCurrentDirectoryA(n, b); },
         "C:\\WINDOWS\\TEMP"},
    };
    for (const Family& f : families) {
        const DWORD length = DWORD(f.expected.size());
        // For "C:\WINDOWS" (length 10), size 11 returns 10 and writes the path, while size 10
        // returns 11 and leaves buffer[0] as 'x'.
        struct Row {
            DWORD size;
            DWORD result;
            bool written;
        } rows[] = {{MAX_PATH, length, true},
                    {length + 1, length, true},
                    {length, length + 1, false},
                    {0, length + 1, false}};
        for (const Row& r : rows) {
            char buffer[MAX_PATH + 8];
            std::memset(buffer, 'x', sizeof buffer);
            SetLastError(0xdeadbeef);
            EXPECT_EQ(f.get(buffer, r.size), r.result) << f.name << " size " << r.size;
            // Neither success nor a short buffer may touch the last error.
            EXPECT_EQ(GetLastError(), 0xdeadbeefu) << f.name;
            if (r.written) {
                EXPECT_STREQ(buffer, f.expected.c_str()) << f.name;
                // buffer[length] is the terminator, so buffer[length + 1] must still be the fill
                // byte.
                EXPECT_EQ(buffer[length + 1], 'x') << f.name << ": wrote past the terminator";
            } else {
                EXPECT_EQ(buffer[0], 'x')
                    << f.name << " size " << r.size << ": wrote into a short buffer";
            }
        }
        // A null buffer with size 0 asks for the size needed.
        EXPECT_EQ(f.get(nullptr, 0), length + 1) << f.name;
    }
}

// The cases run in order, each starting where the last left off; for example "..\temp\" resolves
// from C:\WINDOWS\SYSTEM, and "windows" resolves from C:\. Failed calls must leave C:\WINDOWS
// current.
TEST(Directories, SetCurrentDirectoryNeedsAFolderAndKeepsItsSpellingOnDisk) {
    TestMachine m;
    // The file gives a non-folder target for ERROR_DIRECTORY and a target for the final relative
    // lookup.
    std::ofstream(m.HostPathOnC("WINDOWS/win.ini")) << "[x]\n";
    struct Case {
        const char* path;
        BOOL result;
        DWORD error;
        const char* current;  // current directory afterwards
    } cases[] = {
        {"c:\\windows\\system", TRUE, 0, "C:\\WINDOWS\\SYSTEM"},
        {"..\\temp\\", TRUE, 0, "C:\\WINDOWS\\TEMP"},
        {"\\", TRUE, 0, "C:\\"},
        {"windows", TRUE, 0, "C:\\WINDOWS"},
        {"C:\\WINDOWS\\NoSuchDir", FALSE, ERROR_FILE_NOT_FOUND, "C:\\WINDOWS"},
        {"C:\\NoSuchDir\\SYSTEM", FALSE, ERROR_PATH_NOT_FOUND, "C:\\WINDOWS"},
        {"C:\\WINDOWS\\WIN.INI", FALSE, ERROR_DIRECTORY, "C:\\WINDOWS"},
        {"C:\\WIN|DOWS", FALSE, ERROR_INVALID_NAME, "C:\\WINDOWS"},
    };
    for (const Case& c : cases) {
        SetLastError(0xdeadbeef);
        EXPECT_EQ(SetCurrentDirectoryA(c.path), c.result) << c.path;
        EXPECT_EQ(GetLastError(), c.error ? c.error : 0xdeadbeef) << c.path;
        char buffer[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, buffer);
        EXPECT_STREQ(buffer, c.current) << c.path;
    }
    // Relative paths of every function resolve against it.
    EXPECT_EQ(GetFileAttributesA("win.ini"), DWORD(FILE_ATTRIBUTE_NORMAL));
}

// Order matters: the first case creates the folder that the second then finds under another
// spelling.
TEST(Directories, CreateDirectoryRefusesAnyExistingNameInAnyCase) {
    TestMachine m;
    std::ofstream(m.HostPathOnC("WINDOWS/win.ini")) << "[x]\n";
    struct Case {
        const char* path;
        BOOL result;
        DWORD error;
    } cases[] = {
        {"C:\\WINDOWS\\VyxSm1234", TRUE, 0},
        {"c:\\windows\\VYXSM1234", FALSE, ERROR_ALREADY_EXISTS},
        {"C:\\windows\\Win.Ini", FALSE, ERROR_ALREADY_EXISTS},
        {"C:\\", FALSE, ERROR_ALREADY_EXISTS},
        {"C:\\NoSuchDir\\Sub", FALSE, ERROR_PATH_NOT_FOUND},
        {"C:\\WINDOWS\\a<b", FALSE, ERROR_INVALID_NAME},
    };
    for (const Case& c : cases) {
        SetLastError(0xdeadbeef);
        EXPECT_EQ(CreateDirectoryA(c.path, nullptr), c.result) << c.path;
        EXPECT_EQ(GetLastError(), c.error ? c.error : 0xdeadbeef) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(m.HostPathOnC("WINDOWS/VyxSm1234")));  // the case given
    EXPECT_FALSE(fs::exists(m.HostPathOnC("WINDOWS/VYXSM1234")));
}
