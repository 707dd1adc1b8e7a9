/*
 * Checks GlobalAlloc blocks: a moveable block's handle differs from its locked address and keeps a
 * lock count, while a fixed block's handle is its own address. Unknown and freed handles are
 * refused with ERROR_INVALID_HANDLE.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win32.h"

TEST(GlobalMemory, MoveableBlockLocksCountAndFreeForgetsTheHandle) {
    HGLOBAL memory = GlobalAlloc(GHND, 10);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GlobalSize(memory), 10u);
    auto* first = static_cast<BYTE*>(GlobalLock(memory));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(static_cast<void*>(first), static_cast<void*>(memory));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(first[i], 0) << i;  // GMEM_ZEROINIT
    std::memcpy(first, "0123456789", 10);
    // A second lock returns the same address and raises the count to two.
    EXPECT_EQ(GlobalLock(memory), first);

    SetLastError(0xdeadbeef);
    EXPECT_TRUE(GlobalUnlock(memory));  // one lock left
    SetLastError(0xdeadbeef);
    // The unlock that brings the count to zero returns FALSE with NO_ERROR; a further unlock sets
    // ERROR_NOT_LOCKED.
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_EQ(GetLastError(), DWORD(NO_ERROR));
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));

    // GlobalFree returns null on success.
    EXPECT_EQ(GlobalFree(memory), nullptr);
    SetLastError(0xdeadbeef);
    EXPECT_EQ(GlobalLock(memory), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(GlobalMemory, FixedBlockIsItsOwnAddress) {
    HGLOBAL memory = GlobalAlloc(GPTR, 3);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GlobalLock(memory), static_cast<void*>(memory));
    EXPECT_EQ(GlobalSize(memory), 3u);
    EXPECT_EQ(GlobalFree(memory), nullptr);
}

TEST(GlobalMemory, UnknownHandlesFailWithoutTouchingMemory) {
    int stack = 0;
    // A stack address never came from GlobalAlloc, so it must be treated as unknown.
    HGLOBAL foreign = reinterpret_cast<HGLOBAL>(&stack);
    for (HGLOBAL h : {HGLOBAL(nullptr), foreign}) {
        SetLastError(0xdeadbeef);
        EXPECT_EQ(GlobalSize(h), 0u);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        SetLastError(0xdeadbeef);
        EXPECT_EQ(GlobalFree(h), h);  // the handle back on failure
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(GlobalUnlock(h));
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_EQ(GlobalFree(memory), nullptr);
    EXPECT_EQ(GlobalFree(memory), memory);  // freed twice: refused, nothing freed again
}
