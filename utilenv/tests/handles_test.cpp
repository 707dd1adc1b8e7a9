/*
 * Checks UniqueHandle's ownership with a close function that only counts calls and records the
 * last handle. The third template argument makes -1 the invalid value, so 0 counts as a real
 * handle.
 */
#include <gtest/gtest.h>

#include <utility>

#include "handles.h"

namespace {

int g_closed = 0;
HANDLE g_lastClosed = nullptr;

BOOL WINAPI CountClose(HANDLE handle) {
    ++g_closed;
    g_lastClosed = handle;
    return TRUE;
}

using Counted = UniqueHandle<HANDLE, CountClose, -1>;

HANDLE Fake(int n) {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(n));
}

TEST(UniqueHandle, ClosesEachHandleOnceAndNeverTheInvalidOne) {
    g_closed = 0;
    {
        Counted none;
        Counted invalid(INVALID_HANDLE_VALUE);
        EXPECT_FALSE(none);
        EXPECT_FALSE(invalid);
        Counted zero(Fake(0));  // 0 is a valid handle where -1 is the invalid one
        EXPECT_TRUE(zero);
    }
    EXPECT_EQ(g_closed, 1);
    EXPECT_EQ(g_lastClosed, Fake(0));

    g_closed = 0;
    {
        Counted a(Fake(1));
        Counted b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), Fake(1));
        Counted c(Fake(2));
        c = std::move(b);  // closes 2, takes 1
        EXPECT_EQ(g_closed, 1);
        EXPECT_EQ(g_lastClosed, Fake(2));
        // release hands handle 1 back without closing it. After that, only handle 3 is closed when
        // the scope ends, for two closes in all.
        HANDLE kept = c.release();
        EXPECT_EQ(kept, Fake(1));
        c.reset(Fake(3));
    }
    EXPECT_EQ(g_closed, 2);
    EXPECT_EQ(g_lastClosed, Fake(3));
}

}  // namespace
