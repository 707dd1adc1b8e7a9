/*
 * Checks the exact escape packets DisplayDeviceContext sends to the emulated driver, read back
 * from adapter 1's escape log. Each test opens the context first, then clears the log so only its
 * own packets remain. It compares the subfunction code at offset 0, the sizes in and out, and the
 * payload layout. It covers the utility queries, the remapped codes of Q3 adapters, the 512-byte
 * value channel, and a context with no device name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "devicecontext.h"
#include "displaydriver/escape_log.h"
#include "machines.h"

namespace {

using namespace utilenv_test;
using vyx::displaydriver::ClearEscapeLog;
using vyx::displaydriver::EscapeRecord;
using vyx::displaydriver::ReadEscapeLog;

// Returns 0 for an offset whose four bytes would run past the packet, instead of reading beyond
// it.
DWORD WordAt(const std::vector<uint8_t>& packet, size_t offset) {
    DWORD w = 0;
    if (offset + 4 <= packet.size()) std::memcpy(&w, packet.data() + offset, 4);
    return w;
}

// Opens adapter 1 and forgets the packets that took.
DisplayDeviceContext OpenedContext() {
    DisplayDeviceContext context;
    EXPECT_EQ(context.Open("\\\\.\\DISPLAY1"), 1);
    // Open itself sends packets, so clearing the log here leaves only those of the query under
    // test.
    ClearEscapeLog(1);
    return context;
}

// Expects exactly one packet since the last clear. When the log is empty it returns an empty
// record, so later checks fail without indexing into an empty vector.
EscapeRecord OnlyRecord() {
    std::vector<EscapeRecord> log = ReadEscapeLog(1);
    EXPECT_EQ(log.size(), 1u);
    return log.empty() ? EscapeRecord{} : log.front();
}

TEST(UtilityEscape, EachQuerySendsItsCodeAndSizes) {
    for (const char* os : {"98", "2000"}) {
        TestMachine m(MachineFor(os, ChipFamily::Q1)
                          .Set("adapter 1", "path_state", "1")
                          .Set("adapter 1", "path_state_alt", "1"));
        DisplayDeviceContext context = OpenedContext();
        DWORD word = 0;
        WORD first = 0, second = 0;
        // The 9x and NT adapter-info blocks differ in size, and the row for that query expects the
        // out-size to equal the buffer passed.
        std::vector<BYTE> block(os[0] == '9' ? kInfoBlockSize9x : kInfoBlockSizeNt);
        struct Case {
            const char* query;
            int (*send)(const DisplayDeviceContext&, DWORD&, WORD&, WORD&, std::vector<BYTE>&);
            DWORD code;
            size_t inSize;
            int outSize;
        } cases[] = {
            {"adapter info", [](auto& c, DWORD&, WORD&, WORD&, auto& b) {
                 return c.QueryAdapterInfo(b.data(), int(b.size())); },
             0, 4, int(block.size())},
            {"output pair", [](auto& c, DWORD&, WORD& f, WORD& s, auto&) {
                 return c.QueryOutputPair(7, f, s); }, 5, 16, 8},
            {"path state", [](auto& c, DWORD& w, WORD&, WORD&, auto&) {
                 return c.QueryPathState(w); }, 9, 16, 8},
            {"path state 9x", [](auto& c, DWORD& w, WORD&, WORD&, auto&) {
                 return c.QueryPathState9x(w); }, 12, 20, 4176},
            {"path flags", [](auto& c, DWORD& w, WORD&, WORD&, auto&) {
                 return c.QueryPathFlags(w); }, 14, 556, 4176},
            {"zoom", [](auto& c, DWORD&, WORD&, WORD&, auto&) {
                 return int(c.QueryZoomSupport()); }, 19, 8, 4},
        };
        for (const Case& c : cases) {
            // Clearing before each query lets OnlyRecord see that query's packet alone, so every
            // row checks its own code and sizes.
            ClearEscapeLog(1);
            EXPECT_GT(c.send(context, word, first, second, block), 0) << os << " " << c.query;
            EscapeRecord r = OnlyRecord();
            EXPECT_EQ(r.escape, UTILITY_ESCAPE) << c.query;
            EXPECT_EQ(WordAt(r.in, 0), c.code) << c.query;
            EXPECT_EQ(r.in.size(), c.inSize) << c.query;
            EXPECT_EQ(r.outSize, c.outSize) << c.query;
        }
    }
}

TEST(UtilityEscape, OutputPairIsTakenOnlyFromAnAnswerOfOne) {
    // The driver answers 1 with the pair 2 and 0x1002, and both halves are copied out.
    TestMachine m(MachineFor("98", ChipFamily::Q1).Set("adapter 1", "output_pair", "2 0x1002"));
    DisplayDeviceContext context = OpenedContext();
    WORD first = 0, second = 0;
    EXPECT_EQ(context.QueryOutputPair(0, first, second), 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0x1002);
    // The index argument travels as the word at offset 12: 0 here, 3 below.
    EXPECT_EQ(WordAt(OnlyRecord().in, 12), 0u);

    TestMachine unanswered(MachineFor("98", ChipFamily::Q1).Set("adapter 1", "output_pair", "none"));
    DisplayDeviceContext other = OpenedContext();
    first = second = 0xbeef;
    // With no answer the call returns 0 and zeroes both outputs, overwriting the 0xbeef they held.
    EXPECT_EQ(other.QueryOutputPair(3, first, second), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(WordAt(OnlyRecord().in, 12), 3u);
}

TEST(UtilityEscape, Q3AdaptersGetTheRemappedCodes) {
    struct Case {
        ChipFamily family;
        int index;
        DWORD zoomCode;
    } cases[] = {
        {ChipFamily::Q3, 0, 0x10013},
        {ChipFamily::Q3, 1, 0x10013},
        {ChipFamily::Q1, 0, 19},
        {ChipFamily::Q2, 0, 19},
        {ChipFamily::SecondGeneration, 0, 19},
    };
    for (const Case& c : cases) {
        TestMachine m(MachineFor("98", c.family, c.index).Set("adapter 1", "zoom_support", "5"));
        DisplayDeviceContext context = OpenedContext();
        EXPECT_EQ(context.QueryZoomSupport(), 5u) << c.index;
        EscapeRecord r = OnlyRecord();
        EXPECT_EQ(WordAt(r.in, 0), c.zoomCode);
        EXPECT_EQ(WordAt(r.in, 4), 1u);
        // The shift is zoomCode - 19. For Q3 that is 0x10013 - 19 = 0x10000, so subfunction 20
        // goes out as 0x10014. For the other families the shift is zero, and the codes in the next
        // list never move.
        for (DWORD code : {19u, 20u, 21u, 22u, 23u, 37u})
            EXPECT_EQ(context.RemapSubfunction(code), code + (c.zoomCode - 19));
        for (DWORD code : {0u, 5u, 9u, 10u, 12u, 14u, 18u, 24u, 36u, 38u})
            EXPECT_EQ(context.RemapSubfunction(code), code);
    }
}

TEST(ValueChannel, SubfunctionFollowsTheDriverVersionAndPacketsHaveTheirLayout) {
    struct Case {
        const char* version;
        // Among the listed versions, 0x20000001 and 0x30000000 use subfunction 9, while 0x20000000
        // and 0x03000001 use 10.
        DWORD code;
    } cases[] = {{"0x20000000", 10}, {"0x20000001", 9}, {"0x30000000", 9}, {"0x03000001", 10}};
    for (const Case& c : cases) {
        TestMachine m(MachineFor("2000", ChipFamily::SecondGeneration)
                          .Set("adapter 1", "driver_version", c.version));
        DisplayDeviceContext context = OpenedContext();
        const BYTE data[3] = {0xa, 0xb, 0xc};
        EXPECT_GT(context.SetDriverValue("Ab", data, sizeof data), 0) << c.version;
        EscapeRecord set = OnlyRecord();
        ASSERT_EQ(set.in.size(), 512u);
        EXPECT_EQ(set.outSize, 512);
        EXPECT_EQ(WordAt(set.in, 0), c.code) << c.version;
        EXPECT_EQ(WordAt(set.in, 4), 1u);
        EXPECT_EQ(WordAt(set.in, 8), 3u);
        // The set packet carries 1 at offset 4 and the data length 3 at offset 8. The data starts
        // at 12, followed directly by the name in two-byte characters and a zero character.
        const uint8_t expected[] = {0xa, 0xb, 0xc, 'A', 0, 'b', 0, 0, 0};
        EXPECT_EQ(0, std::memcmp(set.in.data() + 12, expected, sizeof expected));

        ClearEscapeLog(1);
        BYTE out[8];
        std::memset(out, 0x5a, sizeof out);
        // With room for 2 bytes of a 3-byte value, the call still returns 1. Only two bytes are
        // copied, size stays 2, and the third byte keeps its 0x5a fill.
        DWORD size = 2;  // less than the value
        EXPECT_EQ(context.GetDriverValue("AB", out, size), 1);
        EXPECT_EQ(size, 2u);
        EXPECT_EQ(out[0], 0xa);
        EXPECT_EQ(out[1], 0xb);
        EXPECT_EQ(out[2], 0x5a) << "beyond the capacity";
        EscapeRecord get = OnlyRecord();
        ASSERT_EQ(get.in.size(), 512u);
        EXPECT_EQ(WordAt(get.in, 0), c.code);
        EXPECT_EQ(WordAt(get.in, 4), 0u);
        EXPECT_EQ(WordAt(get.in, 8), 0u);
        // The get packet has zero words at 4 and 8, and the name in two-byte characters from
        // offset 12. The value stored under "Ab" is read back here under "AB".
        EXPECT_EQ(WordAt(get.in, 12), DWORD('A' | 'B' << 16));
    }
}

TEST(ValueChannel, PacketsThatWouldNotFitAreNotSent) {
    TestMachine m(MachineFor("2000", ChipFamily::SecondGeneration));
    DisplayDeviceContext context = OpenedContext();
    // The sizes match 12 header bytes plus data plus two bytes per name character against the
    // 512-byte packet. A 250-character name gives 12 + 500 = 512 and is sent; 251 characters would
    // give 514. For the set calls, 12 + 492 + 8 = 512 for "abcd", while "abcde" would need 514.
    std::string name250(250, 'n'), name251(251, 'n');
    std::vector<BYTE> data(500 - 2 * 4);
    BYTE out[4];
    DWORD size = sizeof out;
    EXPECT_LE(context.GetDriverValue(name250.c_str(), out, size), 0);  // fits; no such value
    EXPECT_EQ(ReadEscapeLog(1).size(), 1u);
    size = sizeof out;
    EXPECT_EQ(context.GetDriverValue(name251.c_str(), out, size), 0);
    EXPECT_GT(context.SetDriverValue("abcd", data.data(), DWORD(data.size())), 0);  // exactly 512
    EXPECT_EQ(context.SetDriverValue("abcde", data.data(), DWORD(data.size())), 0);
    // Only the two calls that fit reach the log; the oversized ones return 0 before sending
    // anything.
    EXPECT_EQ(ReadEscapeLog(1).size(), 2u);
}

TEST(UtilityEscape, NothingIsSentWithoutADeviceName) {
    TestMachine m(MachineFor("98", ChipFamily::Q1));
    ClearEscapeLog(1);
    DisplayDeviceContext context;
    DWORD word = 0;
    // Without Open there is no device name. Each call returns its default (0, 0 and path mode 2),
    // and nothing is logged.
    EXPECT_EQ(context.SendEscape(&word, 4, &word, 4), 0);
    EXPECT_EQ(context.QueryZoomSupport(), 0u);
    EXPECT_EQ(context.QueryPathMode(), 2u);
    EXPECT_TRUE(ReadEscapeLog(1).empty());
}

}  // namespace
