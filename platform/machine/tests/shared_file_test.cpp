#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "machine/machine.h"
#include "machine/shared_file.h"
#include "testing/full_disk.h"
#include "testing/test_machine.h"

using namespace vyx::machine;
using vyx::testing::FullDisk;
using vyx::testing::TestMachine;

TEST(SharedFile, TwoMappingsShareTheBytesAndTheFolderIsMade) {
    TestMachine m;
    fs::path file = Current().SessionDir() / "made" / "here" / "shared.bin";
    auto* a = static_cast<uint32_t*>(MapSharedFile(file, 4096));
    auto* b = static_cast<uint32_t*>(MapSharedFile(file, 4096));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b[1023], 0u);  // zero-filled
    a[1023] = 7;
    EXPECT_EQ(b[1023], 7u);
    EXPECT_EQ(fs::file_size(file), 4096u);
    auto* longer = static_cast<uint32_t*>(MapSharedFile(file, 8192));
    ASSERT_NE(longer, nullptr);  // a longer mapping grows the file, keeping what it held
    EXPECT_EQ(longer[1023], 7u);
    EXPECT_EQ(fs::file_size(file), 8192u);
    munmap(a, 4096);
    munmap(b, 4096);
    munmap(longer, 8192);
}

// A full disk (no file may grow past 4 KB) fails at the mapping, with the
// step named, instead of faulting when a page is first written.
TEST(SharedFileDeathTest, AFullDiskFailsTheMappingWithItsReason) {
    TestMachine m;
    fs::path file = Current().SessionDir() / "full.bin";
    EXPECT_EXIT(
        {
            FullDisk full(4096);
            SharedFileError error;
            int fd = -1;
            bool failed = !MapSharedFile(file, 1 << 20, &fd, &error) && fd == -1;
            std::fprintf(stderr, "%s\n", error.Text().c_str());
            std::_Exit(failed ? 3 : 0);
        },
        ::testing::ExitedWithCode(3), "cannot reserve its space");
}
