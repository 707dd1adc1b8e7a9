/*
 * Tests the utility escape as a program sends it through gdi32. Each query is answered from the
 * adapter field it reads, and packets whose sizes or get/set word are off get a negative result.
 * Unknown escapes, codes and remap mismatches answer 0, and adapters with maker_driver off answer
 * nothing. Each packet received is logged per adapter. Every case builds its own TestMachine from
 * a DescriptionBuilder, and Send opens and deletes a device context for each call.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "displaydriver/driver.h"
#include "displaydriver/escape_log.h"
#include "escape_helpers.h"
#include "gdi32/display_driver.h"
#include "testing/test_machine.h"

// The module exports the entry gdi32 looks up.
static_assert(std::is_same_v<decltype(DrvEscape), vyx::gdi32::DrvEscapeProc>);

using namespace vyx::testing;
using vyx::displaydriver::ReadEscapeLog;

namespace {

const char* kDevice = "\\\\.\\DISPLAY1";

// One query kind: the first word is its subfunction code, the second selects get. inSize and
// outSize are the sizes the suite sends.
struct Query {
    const char* name;
    const char* field;  // the description field that holds the answer
    std::initializer_list<uint32_t> words;
    size_t inSize;
    int outSize;
};

// Every query as the suite sends it (reserved words set to show they are ignored).
const Query kQueries[] = {
    {"output pair", "output_pair", {5, 0, 0xffffffff, 0}, 16, 8},
    {"path state", "path_state", {9, 0, 0x1234, 0x5678}, 16, 8},
    {"path state alt", "path_state_alt", {12, 0, 1, 2, 3}, 20, 4176},
    {"path flags", "path_flags", {14, 0, 0xabcdef}, 556, 4176},
    {"zoom", "zoom_support", {19, 1}, 8, 4},
};

}  // namespace

// For each field value, only the query that reads that field is sent. A set value answers 1 with
// the value in the first output word, while "none" answers 0 and leaves that word zero. For
// example, output_pair "2 0x1002" puts the first number in the low half and the second in the high
// half, giving 0x10020002.
TEST(DisplayDriver, QueriesAnswerFromTheDescription) {
    struct Case {
        const char* field;
        const char* value;
        int result;
        uint32_t word;
    } cases[] = {
        {"output_pair", "2 0x1002", 1, 0x10020002}, {"output_pair", "none", 0, 0},
        {"path_state", "3", 1, 3},                  {"path_state", "none", 0, 0},
        {"path_state_alt", "0x21", 1, 0x21},        {"path_state_alt", "none", 0, 0},
        {"path_flags", "0x70", 1, 0x70},            {"path_flags", "none", 0, 0},
        {"zoom_support", "5", 1, 5},                {"zoom_support", "none", 0, 0},
    };
    for (const Case& c : cases) {
        TestMachine m(DescriptionBuilder().Set("adapter 1", c.field, c.value));
        for (const Query& q : kQueries) {
            if (std::string(q.field) != c.field) continue;
            Reply r = Send(kDevice, Packet(q.words, q.inSize), q.outSize);
            EXPECT_EQ(r.result, c.result) << q.name << " = " << c.value;
            EXPECT_EQ(WordAt(r.out, 0), c.word) << q.name << " = " << c.value;
        }
    }
}

// Each query is resent with one defect at a time: the input a byte short or long, the output a
// byte short, or the second word's low bit flipped so that a get reads as a set. Every variant
// must give a negative result, although path_state is set.
TEST(DisplayDriver, MalformedPacketsAreRefused) {
    TestMachine m(DescriptionBuilder().Set("adapter 1", "path_state", "1"));
    for (const Query& q : kQueries) {
        struct Variant {
            const char* what;
            size_t inSize;
            int outSize;
            uint32_t second;
        } variants[] = {
            {"input one byte short", q.inSize - 1, q.outSize, *(q.words.begin() + 1)},
            {"input one byte long", q.inSize + 1, q.outSize, *(q.words.begin() + 1)},
            {"output one byte short", q.inSize, q.outSize - 1, *(q.words.begin() + 1)},
            {"set instead of get", q.inSize, q.outSize, *(q.words.begin() + 1) ^ 1},
        };
        for (const Variant& v : variants) {
            Bytes in = Packet(q.words, q.inSize);
            in.resize(v.inSize, 0);
            std::memcpy(&in[4], &v.second, 4);
            EXPECT_LT(Send(kDevice, in, v.outSize).result, 0) << q.name << ": " << v.what;
        }
    }
    // Two bytes cannot hold a subfunction code, so even the info block's own output size is
    // refused.
    EXPECT_LT(Send(kDevice, Bytes{0, 0}, 3362).result, 0) << "no room for a code";
}

// Unknown requests answer 0 rather than a negative result. On an adapter with escape_remap, zoom
// is known only as 19 + 0x10000 (0x10013); without remapping it is known only as 19. Driver
// version 0x20000001 makes 9 the value channel's code, so 10 is unknown there.
TEST(DisplayDriver, UnknownRequestsAnswerZero) {
    struct Case {
        const char* what;
        const char* remap;
        int escape;
        uint32_t code;
        size_t inSize;
        int result;
    } cases[] = {
        {"another escape", "no", 0x6308, 0, 4, 0},
        {"unknown subfunction", "no", 0x6307, 77, 16, 0},
        {"zoom remapped on an adapter that does not remap", "no", 0x6307, 0x10013, 8, 0},
        {"zoom plain on a remapping adapter", "yes", 0x6307, 19, 8, 0},
        {"zoom remapped on a remapping adapter", "yes", 0x6307, 0x10013, 8, 1},
        {"value channel 10 on a new driver", "no", 0x6307, 10, 512, 0},
    };
    for (const Case& c : cases) {
        TestMachine m(DescriptionBuilder()
                          .Set("adapter 1", "escape_remap", c.remap)
                          .Set("adapter 1", "driver_version", "0x20000001"));
        // The second word 1 matches the zoom query's packet, so the zoom cases differ from one
        // another only in code and remap setting.
        Reply r = Send(kDevice, Packet({c.code, 1}, c.inSize), 512, {}, c.escape);
        EXPECT_EQ(r.result, c.result) << c.what;
    }
}

// Adapter 2 has maker_driver set to no. Every query and the info block request answer 0 there and
// leave its log empty, while adapter 1 still answers the info block with 1.
TEST(DisplayDriver, OtherMakersAdaptersAnswerNothingAndLogNothing) {
    TestMachine m(DescriptionBuilder()
                      .Set("adapter 2", "maker_driver", "no")
                      .Set("monitor 2", "adapter", "2")
                      .Set("monitor 2", "rect", "1024 0 2048 768"));
    for (const Query& q : kQueries)
        EXPECT_EQ(Send("\\\\.\\DISPLAY2", Packet(q.words, q.inSize), q.outSize).result, 0) << q.name;
    EXPECT_EQ(Send("\\\\.\\DISPLAY2", Packet({0}, 4), 3362).result, 0);
    EXPECT_TRUE(ReadEscapeLog(2).empty());
    EXPECT_EQ(Send("\\\\.\\DISPLAY1", Packet({0}, 4), 3362).result, 1);
}

// Logs are kept per adapter. DISPLAY1's log holds only its zoom query. DISPLAY2's log holds the
// path_flags packet with result 0, since path_flags is none, followed by the foreign escape
// 0x1234, also with result 0.
TEST(DisplayDriver, LogHoldsEachPacketAsReceived) {
    TestMachine m(DescriptionBuilder()
                      .Set("adapter 2", "path_flags", "none")
                      .Set("monitor 2", "adapter", "2")
                      .Set("monitor 2", "rect", "1024 0 2048 768"));
    Bytes flags = Packet({14, 0}, 556);
    // The bytes from 8 on get distinct values, so the logged copy is compared against the whole
    // packet and not only its words.
    for (size_t i = 8; i < flags.size(); ++i) flags[i] = uint8_t(i);
    Send("\\\\.\\DISPLAY2", flags, 4176);
    Send("\\\\.\\DISPLAY1", Packet({19, 1}, 8), 4);
    Send("\\\\.\\DISPLAY2", Packet({0}, 4), 100, {}, 0x1234);

    auto first = ReadEscapeLog(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].escape, 0x6307);
    EXPECT_EQ(first[0].outSize, 4);
    EXPECT_EQ(first[0].result, 1);
    EXPECT_EQ(first[0].in, Packet({19, 1}, 8));

    auto second = ReadEscapeLog(2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].in, flags);
    EXPECT_EQ(second[0].outSize, 4176);
    EXPECT_EQ(second[0].result, 0);
    EXPECT_EQ(second[1].escape, 0x1234);
    EXPECT_EQ(second[1].result, 0);
}
