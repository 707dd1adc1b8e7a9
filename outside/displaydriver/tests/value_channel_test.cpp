/*
 * Tests the value channel. It checks which subfunction code carries the channel for each driver
 * version, that names ignore case, and that values persist per adapter and are seen after another
 * attach. It also checks that the reply reports the value's full length while copying no more than
 * the caller's capacity, and that malformed packets are refused.
 */
#include <gtest/gtest.h>

#include "escape_helpers.h"
#include "machine/machine.h"
#include "testing/test_machine.h"

using namespace vyx::testing;

namespace {

const char* kDevice = "\\\\.\\DISPLAY1";

// A set packet holds the code, 1 and the data length, then the data from offset 12 and the UTF-16
// name right after the data, all in 512 bytes.
Bytes SetPacket(uint32_t code, const Bytes& value, const std::string& name) {
    Bytes p = Packet({code, 1, uint32_t(value.size())}, 512);
    std::copy(value.begin(), value.end(), p.begin() + 12);
    PutUtf16(p, 12 + value.size(), name);
    return p;
}

// A get packet holds the code, 0 and 0, then the name at offset 12.
Bytes GetPacket(uint32_t code, const std::string& name) {
    Bytes p = Packet({code, 0, 0}, 512);
    PutUtf16(p, 12, name);
    return p;
}

// The output buffer starts with the capacity word, which the driver reads before it answers.
Reply Get(uint32_t code, const std::string& name, uint32_t capacity) {
    return Send(kDevice, GetPacket(code, name), 512, Packet({capacity}, 4));
}

}  // namespace

// Driver version 0x20000000 uses code 10; from 0x20000001 on, the code is 9. A set on the other
// code must not answer 1. The get name differs in case from the set name, and the copy is
// zero-padded: three bytes, then 0.
TEST(ValueChannel, SubfunctionFollowsTheDriverVersion) {
    struct Case {
        const char* version;
        uint32_t code, other;
    } cases[] = {{"0x20000000", 10, 9}, {"0x20000001", 9, 10}, {"0x30000000", 9, 10}};
    for (const Case& c : cases) {
        TestMachine m(DescriptionBuilder().Os("2000").Set("adapter 1", "driver_version", c.version));
        SCOPED_TRACE(c.version);
        EXPECT_EQ(Send(kDevice, SetPacket(c.code, {1, 2, 3}, "Vyx.Utility.Dir"), 512).result, 1);
        Reply r = Get(c.code, "vyx.utility.DIR", 256);
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(WordAt(r.out, 0), 3u);
        EXPECT_EQ(Bytes(r.out.begin() + 4, r.out.begin() + 8), (Bytes{1, 2, 3, 0}));
        EXPECT_LE(Send(kDevice, SetPacket(c.other, {1}, "X"), 512).result, 0);
    }
}

// Adapter 2 reads its seeded dword 0x1ff but not "Shared", which was set on adapter 1. That lookup
// gives a negative result. After the attach, adapter 1 still finds "shared", with length 2.
TEST(ValueChannel, ValuesPersistPerAdapterAndMachine) {
    TestMachine m(DescriptionBuilder()
                      .Set("adapter 2", "description", "Second")
                      .Set("adapter 2", "channel.Vyx.Utility.PAGE_ENABLE", "dword:0x1ff")
                      .Set("monitor 2", "adapter", "2")
                      .Set("monitor 2", "rect", "1024 0 2048 768"));
    ASSERT_EQ(Send(kDevice, SetPacket(10, {7, 7}, "Shared"), 512).result, 1);
    Reply seeded = Send("\\\\.\\DISPLAY2", GetPacket(10, "Vyx.Utility.PAGE_ENABLE"), 512,
                        Packet({4}, 4));
    EXPECT_EQ(seeded.result, 1);
    EXPECT_EQ(WordAt(seeded.out, 4), 0x1ffu);
    EXPECT_LT(Send("\\\\.\\DISPLAY2", GetPacket(10, "Shared"), 512, Packet({4}, 4)).result, 0);

    // Another process of the machine sees the same values.
    ASSERT_TRUE(vyx::machine::Attach(m.Root()).machine);
    Reply again = Get(10, "shared", 2);
    EXPECT_EQ(again.result, 1);
    EXPECT_EQ(WordAt(again.out, 0), 2u);
}

// With capacity 4 and a 6-byte value, the first word still says 6. Four bytes are copied and the
// rest stays zero, since the driver clears the output first.
TEST(ValueChannel, ReplyIsLimitedToTheCallersCapacity) {
    TestMachine m;
    ASSERT_EQ(Send(kDevice, SetPacket(10, {1, 2, 3, 4, 5, 6}, "Long"), 512).result, 1);
    Reply r = Get(10, "Long", 4);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(WordAt(r.out, 0), 6u);  // the value's length, for the caller to limit
    EXPECT_EQ(Bytes(r.out.begin() + 4, r.out.begin() + 10), (Bytes{1, 2, 3, 4, 0, 0}));
}

// The set name starts at 13 (12 plus one data byte) and runs 2 × 249 bytes to 511, so it has no
// terminator. It is still read.
TEST(ValueChannel, MalformedPacketsAreRefused) {
    TestMachine m;
    // A name may run to the packet's end without a terminator.
    ASSERT_EQ(Send(kDevice, SetPacket(10, {9}, std::string(249, 'a')), 512).result, 1);
    EXPECT_EQ(Get(10, std::string(249, 'a'), 4).result, 1);
    EXPECT_LT(Get(10, "missing", 4).result, 0);

    Bytes badSecond = GetPacket(10, "Name");
    badSecond[4] = 2;
    Bytes badThird = GetPacket(10, "Name");
    badThird[8] = 1;
    // With empty data the name was written at 12. Raising the length to 496 moves the name to 508,
    // where the bytes are zero, so the name is empty.
    Bytes tooMuchData = SetPacket(10, {}, "Name");
    tooMuchData[8] = 0xf0;
    tooMuchData[9] = 0x01;  // 496 bytes of data leave less than one name unit
    // A length of 4 puts the name at 16, where the packet is all zero.
    Bytes noName = Packet({10, 1, 4}, 512);
    struct Case {
        const char* what;
        Bytes in;
        int outSize;
    } cases[] = {
        {"operation 2", badSecond, 512},
        {"get with a length", badThird, 512},
        {"data leaves no room for the name", tooMuchData, 512},
        {"no name", noName, 512},
        {"packet one byte short", Bytes(511, 0), 512},
        {"output one byte short", GetPacket(10, "Name"), 511},
    };
    for (const Case& c : cases) EXPECT_LT(Send(kDevice, c.in, c.outSize).result, 0) << c.what;
}
