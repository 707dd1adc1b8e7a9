/*
 * Tests the adapter information block answered to subfunction 0. Every description field must land
 * at its offset in both layouts. The NT block must equal the 9x block with bytes 428 to 2987 cut
 * out. Only the block size of the machine's OS family is answered, and defaults fill the block
 * when no field is set.
 */
#include <gtest/gtest.h>

#include "escape_helpers.h"
#include "testing/test_machine.h"

using namespace vyx::testing;

namespace {

// Gives every field the block carries a distinct value, so each one can be found at its offset.
DescriptionBuilder AdapterWithEveryField(const std::string& os) {
    return DescriptionBuilder()
        .Os(os)
        .Set("adapter 1", "driver_version", "0x04000002")
        .Set("adapter 1", "pci_id", "0x0302abcd")
        .Set("adapter 1", "driver_device_name", "\\\\.\\Display7")
        .Set("adapter 1", "driver_key", "System\\Class\\Display\\0003")
        .Set("adapter 1", "hardware_key", "Enum\\PCI\\X")
        .Set("adapter 1", "info_text", "Board text")
        .Set("adapter 1", "output_code", "0x1002")
        .Set("adapter 1", "second_output_code", "0x2002")
        .Set("adapter 1", "device_type", "0x40000")
        .Set("adapter 1", "info_flag_a", "0x8001")
        .Set("adapter 1", "info_subtype", "0xfe")
        .Set("adapter 1", "info_flag_b", "0x7002");
}

// Reads text up to its NUL, at most 100 bytes. The text fields start 100 bytes apart (16, 116,
// 216) and the board text starts at 324.
std::string TextAt(const Bytes& b, size_t offset) {
    return std::string(reinterpret_cast<const char*>(&b[offset]),
                       strnlen(reinterpret_cast<const char*>(&b[offset]), 100));
}

// Offsets of the 9x layout; fields from 2988 on sit 2560 bytes earlier on NT.
size_t At(size_t offset9x, bool nt) { return nt && offset9x >= 2988 ? offset9x - 2560 : offset9x; }

}  // namespace

// The output starts filled with 0xee, so a text compares equal only if the driver writes its
// terminator.
TEST(InfoBlock, FieldsSitWhereEachLayoutPutsThem) {
    struct Case {
        const char* os;
        int size;
    } cases[] = {{"95", 3362}, {"98", 3362}, {"Me", 3362}, {"NT4", 802}, {"2000", 802}};
    for (const Case& c : cases) {
        TestMachine m(AdapterWithEveryField(c.os));
        bool nt = c.size == 802;
        SCOPED_TRACE(c.os);
        Reply r = Send("DISPLAY", Packet({0}, 4), c.size, Bytes(size_t(c.size), 0xee));
        ASSERT_EQ(r.result, 1);
        EXPECT_EQ(WordAt(r.out, 0), 0x04000002u);
        EXPECT_EQ(WordAt(r.out, 4), 0x0302abcdu);
        EXPECT_EQ(TextAt(r.out, 16), "\\\\.\\Display7");
        EXPECT_EQ(TextAt(r.out, 116), "System\\Class\\Display\\0003");
        EXPECT_EQ(TextAt(r.out, 216), "Enum\\PCI\\X");
        EXPECT_EQ(WordAt(r.out, 316), 0x1002u);
        EXPECT_EQ(WordAt(r.out, 320), 0x2002u);
        EXPECT_EQ(TextAt(r.out, 324), "Board text");
        EXPECT_EQ(WordAt(r.out, 424), 0x40000u);
        // 16-bit fields are read low byte first. At shifts offsets from 2988 on down by 2560 on
        // NT, so 3092 becomes 532.
        EXPECT_EQ(r.out[At(3092, nt)] | r.out[At(3093, nt)] << 8, 0x8001);
        EXPECT_EQ(r.out[At(3095, nt)], 0xfe);
        EXPECT_EQ(r.out[At(3106, nt)] | r.out[At(3107, nt)] << 8, 0x7002);
        // The block's last two bytes, 3360 on 9x and 800 on NT, hold 0x5659, though the pci_id set
        // here is different.
        EXPECT_EQ(r.out[At(3360, nt)] | r.out[At(3361, nt)] << 8, 0x5659);
    }
}

// Builds both layouts from the same fields. The NT block must be the first 428 bytes of the 9x
// block followed by its bytes from 2988 (428 + 2560) to the end: 428 + 374 = 802.
TEST(InfoBlock, NtLayoutIsThe9xLayoutWithoutItsRegion) {
    Bytes win98, win2000;
    {
        TestMachine m(AdapterWithEveryField("98"));
        win98 = Send("DISPLAY", Packet({0}, 4), 3362).out;
    }
    {
        TestMachine m(AdapterWithEveryField("2000"));
        win2000 = Send("DISPLAY", Packet({0}, 4), 802).out;
    }
    Bytes expected(win98.begin(), win98.begin() + 428);
    expected.insert(expected.end(), win98.begin() + 2988, win98.end());
    EXPECT_EQ(win2000, expected);
}

// Only the OS family's exact size answers 1. A 9x machine refuses 802 and sizes one off 3362, and
// an NT machine refuses 3362 and 801. An 8-byte request is refused at every size.
TEST(InfoBlock, OnlyTheMachinesLayoutIsAnswered) {
    struct Case {
        const char* os;
        int outSize;
        int result;
    } cases[] = {{"98", 802, -1},  {"98", 3361, -1}, {"98", 3363, -1},
                 {"2000", 3362, -1}, {"2000", 801, -1}, {"2000", 802, 1}};
    for (const Case& c : cases) {
        TestMachine m(DescriptionBuilder().Os(c.os));
        EXPECT_EQ(Send("DISPLAY", Packet({0}, 4), c.outSize).result, c.result)
            << c.os << " " << c.outSize;
        EXPECT_LT(Send("DISPLAY", Packet({0}, 8), c.outSize).result, 0) << "8-byte request";
    }
}

// With no fields set, the driver version is 0x03000001, pci_id matches the adapter-facts default,
// and the driver key lies under CurrentControlSet.
TEST(InfoBlock, DefaultsDescribeTheAdapter) {
    TestMachine m;
    Reply r = Send("\\\\.\\DISPLAY1", Packet({0}, 4), 3362);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(WordAt(r.out, 0), 0x03000001u);
    EXPECT_EQ(WordAt(r.out, 4), 0x01005659u);
    EXPECT_EQ(TextAt(r.out, 16), "\\\\.\\DISPLAY1");
    EXPECT_EQ(TextAt(r.out, 116), "System\\CurrentControlSet\\Services\\Class\\Display\\0000");
    EXPECT_EQ(TextAt(r.out, 324), "Vyx Graphics Adapter");
}
