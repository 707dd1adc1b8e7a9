/*
 * Finds resources by name, type and language on a machine set to language 0x407, reading string
 * data where found, then checks that a handle no module issued is refused. Each case either
 * expects a given error and a null handle, or a handle whose data loads and whose size matches
 * where one is given. A string case also walks the block to one string and checks its bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

TEST(FindResource, FindsByTypeNameAndLanguage) {
    // 0x407 makes the German resources the ones found when no language is named.
    TestMachine m(DescriptionBuilder().Set("machine", "language", "0x407"));
    HMODULE self = GetModuleHandleA(nullptr);
    struct Case {
        LPCSTR name;
        LPCSTR type;
        DWORD size;   // 0: not found
        DWORD error;
    } cases[] = {
        {MAKEINTRESOURCEA(212), RT_BITMAP, 56, 0},
        {"#212", RT_BITMAP, 56, 0},
        {MAKEINTRESOURCEA(13), RT_STRING, 0, 0},  // ids 192..207: the German block
        {MAKEINTRESOURCEA(131), RT_DIALOG, 0, 0},
        {MAKEINTRESOURCEA(213), RT_BITMAP, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"named", RT_BITMAP, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCEA(1), RT_CURSOR, 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // The sentinel shows that each failing lookup set the error.
        SetLastError(0xdeadbeef);
        HRSRC r = FindResourceA(self, c.name, c.type);
        if (c.error) {
            EXPECT_EQ(r, nullptr);
            EXPECT_EQ(GetLastError(), c.error);
            continue;
        }
        ASSERT_NE(r, nullptr) << GetLastError();
        auto* data = static_cast<const BYTE*>(LockResource(LoadResource(self, r)));
        ASSERT_NE(data, nullptr);
        // Only cases with a size check it; for the others being found and loadable is enough.
        if (c.size) {
            EXPECT_EQ(SizeofResource(self, r), c.size);
        }
        if (c.type == RT_STRING) {
            // String 206 of the German block: "Größe %1", counted UTF-16.
            const BYTE* s = data;
            // Each entry of a string block is a 16-bit little-endian length then that many UTF-16
            // units; skipping 206 % 16 = 14 entries, each 2 + 2 × length bytes, reaches string
            // 206.
            for (int i = 0; i < 206 % 16; ++i) s += 2 + 2 * (s[0] | s[1] << 8);
            // Eight characters: G, r, ö, ß, e, space, %, 1.
            EXPECT_EQ(s[0], 8);
            // The 2 length bytes, then unit 3, is the ß.
            EXPECT_EQ(s[2 * 3 + 2], 0xDF);  // ß
        }
    }
    // A language asked for explicitly.
    HRSRC japanese = FindResourceExA(self, RT_STRING, MAKEINTRESOURCEA(13), 0x411);
    HRSRC german = FindResourceA(self, MAKEINTRESOURCEA(13), RT_STRING);
    EXPECT_NE(japanese, nullptr);
    // A different handle shows the named language chose another block.
    EXPECT_NE(japanese, german);
}

TEST(FindResource, HandlesOfAnotherModuleAreRefused) {
    TestMachine m;
    // The address of the test machine, which no module handed out as a resource handle.
    HRSRC bogus = reinterpret_cast<HRSRC>(&m);
    SetLastError(0xdeadbeef);
    EXPECT_EQ(LoadResource(nullptr, bogus), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, bogus), 0u);
    // Set once and checked after both calls.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND));
}
