/*
 * Checks that GetVersionExA and GetVersion report the OS each TestMachine is built for, and that a
 * version record of any size other than 148 bytes is refused without being written.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

TEST(Version, ReportsTheMachinesOs) {
    struct Case {
        const char* os;
        DWORD major, minor, build, platform;
        const char* servicePack;
        DWORD version;  // GetVersion
    } cases[] = {
        {"95", 4, 0, 0x040003B6, VER_PLATFORM_WIN32_WINDOWS, "", 0xC0000004},
        {"98", 4, 10, 0x040A07CE, VER_PLATFORM_WIN32_WINDOWS, "", 0xC0000A04},
        {"Me", 4, 90, 0x045A0BB8, VER_PLATFORM_WIN32_WINDOWS, "", 0xC0005A04},
        {"NT4", 4, 0, 1381, VER_PLATFORM_WIN32_NT, "Service Pack 6", 0x05650004},
        {"2000", 5, 0, 2195, VER_PLATFORM_WIN32_NT, "Service Pack 4", 0x08930005},
    };
    for (const Case& c : cases) {
        TestMachine m(DescriptionBuilder().Os(c.os));
        OSVERSIONINFOA info;
        // The 0xcc fill lets a later check tell a field the call wrote from one it left alone.
        std::memset(&info, 0xcc, sizeof info);
        info.dwOSVersionInfoSize = sizeof info;
        // Success must leave the last error untouched, so a marker is set first and compared
        // afterwards.
        SetLastError(0xdeadbeef);
        ASSERT_TRUE(GetVersionExA(&info)) << c.os;
        EXPECT_EQ(GetLastError(), 0xdeadbeefu);
        EXPECT_EQ(info.dwOSVersionInfoSize, 148u);
        EXPECT_EQ(info.dwMajorVersion, c.major) << c.os;
        EXPECT_EQ(info.dwMinorVersion, c.minor) << c.os;
        EXPECT_EQ(info.dwBuildNumber, c.build) << c.os;
        EXPECT_EQ(info.dwPlatformId, c.platform) << c.os;
        EXPECT_STREQ(info.szCSDVersion, c.servicePack) << c.os;
        // GetVersionExA zeroes the whole text array before copying, so the last byte is zero even
        // after a short string.
        EXPECT_EQ(info.szCSDVersion[127], 0) << c.os;
        // For NT4, build 1381 is 0x565 and lands in the high word above major 4, minor 0, giving
        // 0x05650004. For 98, 4 | (10 << 8) is 0x0A04, and the top two bits give 0xC0000A04.
        EXPECT_EQ(GetVersion(), c.version) << c.os;
    }
}

TEST(Version, WrongRecordSizeFailsAndWritesNothing) {
    TestMachine m;
    // Covers an empty size, sizes just below and just above 148, and a larger size. Every one must
    // fail.
    for (DWORD size : {0u, 147u, 149u, 156u}) {
        OSVERSIONINFOA info;
        std::memset(&info, 0xcc, sizeof info);
        info.dwOSVersionInfoSize = size;
        SetLastError(0xdeadbeef);
        EXPECT_FALSE(GetVersionExA(&info)) << size;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER)) << size;
        // A refused call must not write any field, so the fill pattern stays in place.
        EXPECT_EQ(info.dwMajorVersion, 0xccccccccu) << size;
    }
}
