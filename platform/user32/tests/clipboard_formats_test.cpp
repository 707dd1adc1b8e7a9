/*
 * Checks that a registered clipboard format name maps to one number at or above 0xC000, matched
 * without regard to case. The number is the same within one process and across the processes of
 * one test machine. Null, empty and 256-character names fail with ERROR_INVALID_PARAMETER.
 */
#include <gtest/gtest.h>

#include <string>

#include "window_programs.h"
#include "win32.h"

using vyx::testing::TestMachine;
using vyx::testing::WindowProgram;
using vyx::testing::WithWindowFixtures;

TEST(ClipboardFormats, OneNumberPerNameIgnoringCase) {
    TestMachine m;
    UINT device = RegisterClipboardFormatA("DISPLAY DEVICE");
    EXPECT_GE(device, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("display device"), device);
    UINT other = RegisterClipboardFormatA("Vyx Other");
    EXPECT_GE(other, 0xC000u);
    EXPECT_NE(other, device);
    EXPECT_EQ(RegisterClipboardFormatA("DISPLAY DEVICE"), device);

    // 255 characters is the longest name accepted; one more is refused, as the loop below checks.
    std::string longest(255, 'n'), tooLong(256, 'n');
    EXPECT_NE(RegisterClipboardFormatA(longest.c_str()), 0u);
    for (const char* bad : {static_cast<const char*>(nullptr), "", tooLong.c_str()}) {
        // A sentinel error value shows that the failing call sets the error itself instead of
        // leaving an older one.
        SetLastError(0xdeadbeef);
        EXPECT_EQ(RegisterClipboardFormatA(bad), 0u);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
}

TEST(ClipboardFormats, EveryProcessOfTheMachineGetsTheSameNumber) {
    TestMachine m(WithWindowFixtures());
    // The child's exit code is the number it registered for the name, so each comparison crosses a
    // process boundary.
    auto registeredInChild = [](const char* name) {
        WindowProgram child(std::string("clipformat \"") + name + "\"");
        EXPECT_TRUE(child.Started());
        child.Wait();
        return child.ExitCode();
    };
    UINT mine = RegisterClipboardFormatA("DISPLAY DEVICE");
    EXPECT_EQ(registeredInChild("Display Device"), mine);
    // Registered first in the child and then looked up here with different case, so the number
    // must come from state the machine shares.
    UINT theirs = registeredInChild("Made Elsewhere");
    EXPECT_EQ(RegisterClipboardFormatA("MADE ELSEWHERE"), theirs);
    EXPECT_NE(theirs, mine);
}
