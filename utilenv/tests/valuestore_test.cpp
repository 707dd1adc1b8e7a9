/*
 * Exercises the DisplayDeviceContext value store on simulated machines. Strings, DWORDs and binary
 * values are read and written either in the registry under HKLM or, on an opened NT-family context
 * with no sub-key, through the driver's value channel. The tests also pin down sub-key handling
 * and the conversion of UTF-16 text. They cover reads of empty, too long, wrongly sized or missing
 * values, including which output buffers must stay untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "devicecontext.h"
#include "displaydriver/escape_log.h"
#include "machines.h"

namespace {

using namespace utilenv_test;

constexpr const char* kKey = "Software\\Vyx\\Test";

// A machine whose HKLM\Software\Vyx\Test holds the given value lines.
DescriptionBuilder WithTestKey(const std::string& os, const std::string& values) {
    // UtilitySeed with every page enabled comes first, then the test key section; the values must
    // already be in registry export syntax.
    return MachineFor(os, ChipFamily::SecondGeneration)
        .SeedRegistry(UtilitySeed(kAllPages) + "[HKEY_LOCAL_MACHINE\\Software\\Vyx\\Test]\n" +
                      values + "\n");
}

bool RegistryHas(const char* subKey, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    // Null data and size ask only whether the value exists, so any type or length counts.
    LONG status = RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

TEST(ValueStore, UnopenedContextUsesTheRegistryOnEveryFamily) {
    for (const char* os : {"95", "98", "NT4", "2000"}) {
        TestMachine m(WithTestKey(os, ""));
        DisplayDeviceContext context;
        // The context is never opened, and the test expects every call to reach the registry on
        // every OS, including the null sub-key write below.
        EXPECT_EQ(context.WriteValueString("Name", "text", kKey), 1) << os;
        EXPECT_EQ(context.WriteValueDword("Number", 42, kKey), 1) << os;
        const BYTE bytes[] = {1, 2, 3};
        EXPECT_EQ(context.WriteValueBinary("Bytes", bytes, sizeof bytes, kKey), 1) << os;
        std::string text;
        DWORD number = 0;
        BYTE back[8] = {};
        // size goes in as the buffer capacity and comes back as the stored length, 3.
        DWORD size = sizeof back;
        EXPECT_EQ(context.ReadValueString("Name", text, kKey), 1);
        EXPECT_EQ(text, "text");
        EXPECT_EQ(context.ReadValueDword("Number", number, kKey), 1);
        EXPECT_EQ(number, 42u);
        EXPECT_EQ(context.ReadValueBinary("Bytes", back, size, kKey), 1);
        EXPECT_EQ(size, 3u);
        EXPECT_EQ(0, std::memcmp(back, bytes, 3));
        EXPECT_TRUE(RegistryHas(kKey, "Number")) << os;
        // A null sub-key names the root itself.
        EXPECT_EQ(context.WriteValueDword("AtRoot", 1, nullptr), 1) << os;
        EXPECT_TRUE(RegistryHas("", "AtRoot")) << os;
    }
}

TEST(ValueStore, NtValuesWithoutSubKeyLiveInTheDriver) {
    // The registry holds Number as 7 and the channel as 9, so the result shows which store was
    // read.
    TestMachine m(WithTestKey("2000", "\"Number\"=dword:00000007\n")
                      .Set("adapter 1", "channel.Number", "dword:9"));
    DisplayDeviceContext context;
    ASSERT_EQ(context.Open("DISPLAY"), 1);
    DWORD number = 0;
    EXPECT_EQ(context.ReadValueDword("Number", number), 1);
    EXPECT_EQ(number, 9u);
    EXPECT_EQ(context.ReadValueDword("Number", number, kKey), 1);
    EXPECT_EQ(number, 7u);

    EXPECT_EQ(context.WriteValueString("Fresh", "driver text"), 1);
    // Without a sub-key, the write went to the channel, so the registry root stays without Fresh.
    EXPECT_FALSE(RegistryHas("", "Fresh"));
    std::string text;
    EXPECT_EQ(context.ReadValueString("Fresh", text), 1);
    EXPECT_EQ(text, "driver text");
    // The registry lookup fails, and the output string is cleared rather than keeping the channel
    // text.
    EXPECT_EQ(context.ReadValueString("Fresh", text, kKey), 0);
    EXPECT_EQ(text, "");

    // The 9x family keeps the same call in the registry.
    TestMachine m98(WithTestKey("98", ""));
    DisplayDeviceContext context98;
    ASSERT_EQ(context98.Open("DISPLAY"), 1);
    // The log is emptied just before the write, so an empty log afterwards shows that the write
    // sent nothing to the driver.
    vyx::displaydriver::ClearEscapeLog(1);
    EXPECT_EQ(context98.WriteValueDword("AtRoot", 3), 1);
    EXPECT_TRUE(RegistryHas("", "AtRoot"));
    EXPECT_TRUE(vyx::displaydriver::ReadEscapeLog(1).empty());
}

TEST(ValueStore, OneTrailingBackslashIsDroppedAndKeysAreNeverCreated) {
    TestMachine m(WithTestKey("98", "\"Number\"=dword:00000005\n"));
    DisplayDeviceContext context;
    DWORD number = 0;
    EXPECT_EQ(context.ReadValueDword("Number", number, "Software\\Vyx\\Test\\"), 1);
    EXPECT_EQ(number, 5u);
    // Of two, one stays: the key opened is the one the registry gives for it.
    HKEY key = nullptr;
    // Whether the registry opens a path ending in one backslash decides the expected result for
    // two, so that is probed at run time.
    bool opensWithOne = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vyx\\Test\\", 0, KEY_READ,
                                      &key) == ERROR_SUCCESS;
    if (key) RegCloseKey(key);
    EXPECT_EQ(context.ReadValueDword("Number", number, "Software\\Vyx\\Test\\\\"),
              opensWithOne ? 1 : 0);

    for (const char* missing : {"Software\\Vyx\\Missing", "Software\\Vyx\\Missing\\"}) {
        // Writes open the key but never create it, so writing to a missing key fails and the key
        // is still absent afterwards.
        EXPECT_EQ(context.WriteValueDword("Number", 1, missing), 0) << missing;
        EXPECT_EQ(context.WriteValueString("Name", "x", missing), 0) << missing;
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vyx\\Missing", 0, KEY_READ, &key),
                  ERROR_FILE_NOT_FOUND);
    }
}

TEST(ValueStore, Utf16TextIsConvertedOnNtOnly) {
    // "Vyx Adapter" in UTF-16, as NT tools store it.
    const std::string hello = "hex:56,00,79,00,78,00,20,00,41,00,64,00,61,00,70,00,74,00,65,00,72,00";
    std::string channelHello;
    // The channel takes the same bytes as one run of hex digits, so the hex: prefix and the commas
    // are stripped.
    for (char c : hello.substr(4))
        if (c != ',') channelHello += c;
    const std::string line = "\"Wide\"=" + hello + "\n\"Plain\"=\"Vyx Adapter\"\n";
    struct Case {
        const char* os;
        const char* subKey;
        const char* wide;
    } cases[] = {
        {"2000", kKey, "Vyx Adapter"},
        {"2000", nullptr, "Vyx Adapter"},  // through the value channel
        {"NT4", kKey, "Vyx Adapter"},
        {"98", kKey, "V"},  // the bytes as they are: text ends at the first NUL
    };
    // On NT the bytes pass the UTF-16 test and are converted to ANSI, from the registry and the
    // channel alike. On 98 they are read as plain bytes.
    for (const Case& c : cases) {
        TestMachine m(WithTestKey(c.os, line)
                          .Set("adapter 1", "channel.Wide", "hex:" + channelHello)
                          .Set("adapter 1", "channel.Plain", "text:Vyx Adapter"));
        DisplayDeviceContext context;
        ASSERT_EQ(context.Open("DISPLAY"), 1);
        std::string text;
        EXPECT_EQ(context.ReadValueString("Wide", text, c.subKey), 1) << c.os;
        EXPECT_EQ(text, c.wide) << c.os << (c.subKey ? " registry" : " channel");
        EXPECT_EQ(context.ReadValueString("Plain", text, c.subKey), 1) << c.os;
        EXPECT_EQ(text, "Vyx Adapter") << c.os;
    }
}

TEST(ValueStore, FixedBufferReadSucceedsBelowItsSizeOnly) {
    std::string v63(63, 'a'), v64(64, 'b');
    TestMachine m(WithTestKey("98", "\"V63\"=\"" + v63 + "\"\n\"V64\"=\"" + v64 +
                                        "\"\n\"Empty\"=\"\"\n"));
    DisplayDeviceContext context;
    struct Case {
        const char* name;
        int result;
    } cases[] = {{"V63", 1}, {"V64", 0}, {"Empty", 0}, {"Missing", 0}};
    for (const Case& c : cases) {
        char buffer[64 + 4];
        // The # fill reveals any byte written. buffer[64] lies past the 64-byte limit and must
        // never change.
        std::memset(buffer, '#', sizeof buffer);
        // A value must fit with its NUL: 63 characters need 64 bytes and pass, while 64 characters
        // need 65 and fail.
        EXPECT_EQ(context.ReadValueString(c.name, buffer, 64, kKey), c.result) << c.name;
        if (c.result) {
            EXPECT_EQ(std::string(buffer), v63);
        } else {
            EXPECT_EQ(buffer[0], '#') << c.name << " must leave the buffer alone";
        }
        EXPECT_EQ(buffer[64], '#') << c.name;
    }
}

TEST(ValueStore, OddValuesFailOrAreCutWithoutOverrun) {
    std::string long300(300, 'L');
    std::string raw256 = "hex:";
    for (int i = 0; i < 256; ++i) raw256 += i ? ",41" : "41";
    TestMachine m(WithTestKey("98", "\"TooLong\"=\"" + long300 + "\"\n\"Raw\"=" + raw256 +
                                        "\n\"Eight\"=hex:01,02,03,04,05,06,07,08\n"
                                        "\"Two\"=hex:34,12\n\"Text\"=\"12\"\n"));
    DisplayDeviceContext context;
    std::string text = "stale";
    // 300 characters exceed the 256-byte read buffer, so the query fails and the stale text is
    // cleared.
    EXPECT_EQ(context.ReadValueString("TooLong", text, kKey), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(context.ReadValueString("Raw", text, kKey), 1);
    // 256 bytes fill the buffer exactly with no NUL, so the text is cut to 255 characters.
    EXPECT_EQ(text, std::string(255, 'A')) << "no terminator: the longest text kept";

    struct DwordCase {
        const char* name;
        int result;
        DWORD value;
    } dwords[] = {{"Eight", 0, 0xdeadbeef}, {"Two", 1, 0x1234}, {"Text", 1, 0x3231}};
    for (const DwordCase& c : dwords) {
        DWORD value = 0xdeadbeef;
        EXPECT_EQ(context.ReadValueDword(c.name, value, kKey), c.result) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }

    BYTE small[4];
    std::memset(small, 0x5a, sizeof small);
    DWORD size = sizeof small;
    // The read goes through a scratch buffer, so a value too large for 4 bytes leaves both small
    // and size as they were.
    EXPECT_EQ(context.ReadValueBinary("Eight", small, size, kKey), 0);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(small[0], 0x5a);
    size = 0;
    // With zero capacity, a one-byte scratch buffer is still passed, so the query cannot succeed
    // by reporting the length alone.
    EXPECT_EQ(context.ReadValueBinary("Eight", small, size, kKey), 0);
    EXPECT_EQ(size, 0u);
}

TEST(ValueStore, ChannelValuesLongerThanAskedAreCut) {
    std::string long300(300, 'C');
    TestMachine m(MachineFor("2000", ChipFamily::SecondGeneration)
                      .Set("adapter 1", "channel.Long", "text:" + long300)
                      .Set("adapter 1", "channel.Word", "hex:0102030405"));
    DisplayDeviceContext context;
    ASSERT_EQ(context.Open("DISPLAY"), 1);
    std::string text;
    // Channel values are cut to fit. 300 characters come back as 255, five bytes fill the DWORD
    // with the first four read little-endian, and a 2-byte buffer takes 2.
    EXPECT_EQ(context.ReadValueString("Long", text), 1);
    EXPECT_EQ(text, std::string(255, 'C'));
    DWORD value = 0;
    EXPECT_EQ(context.ReadValueDword("Word", value), 1);
    EXPECT_EQ(value, 0x04030201u);
    BYTE bytes[2] = {};
    DWORD size = sizeof bytes;
    EXPECT_EQ(context.ReadValueBinary("Word", bytes, size), 1);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(context.WriteValueString("Text", std::string(255, 't').c_str()), 1);
    // Through the channel, 255 characters is the longest string that may be written; 256 is
    // refused before the driver is asked.
    EXPECT_EQ(context.WriteValueString("Text", std::string(256, 't').c_str()), 0);
    EXPECT_EQ(context.ReadValueDword("Missing", value), 0);
}

}  // namespace
