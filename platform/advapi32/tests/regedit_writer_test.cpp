// Exporting REGEDIT4 text: the exact form, and import-export round trips that
// keep every byte.
#include <gtest/gtest.h>

#include <string>

#include "advapi32/registry_text.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::advapi32::ExportRegText;
using vyx::advapi32::ImportRegText;
using vyx::testing::TestMachine;

namespace {

// The ASSERTs in this void helper end only the helper on failure, not the calling test.
void Set(HKEY root, const char* path, const char* name, DWORD type, const std::string& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(root, path, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             DWORD(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

std::string Export() {
    std::string text, message;
    EXPECT_EQ(ExportRegText(text, message), ERROR_SUCCESS) << message;
    return text;
}

}  // namespace

TEST(RegeditWriter, WritesKeysInNameOrderWithTheirValues) {
    // The empty seed leaves only the schema's own rows, so the expected text lists every key that
    // exists.
    TestMachine machine(vyx::testing::DescriptionBuilder().SeedRegistry(""));
    Set(HKEY_LOCAL_MACHINE, "Software\\Vyx\\b", "Path", REG_SZ, std::string("C:\\A \"q\"", 9));
    Set(HKEY_LOCAL_MACHINE, "Software\\Vyx\\B2", nullptr, REG_DWORD, std::string("\x2a\0\0\0", 4));
    Set(HKEY_LOCAL_MACHINE, "Software\\Vyx\\a", "Raw", REG_SZ, "no zero");
    Set(HKEY_CURRENT_USER, "Control Panel", "Bin", REG_BINARY, "\x01\xfe");
    Set(HKEY_CURRENT_USER, "Control Panel", "Multi", REG_MULTI_SZ, std::string("a\0\0", 3));
    // Keys come out in folded-path order, so b sorts before B2 and HKEY_LOCAL_MACHINE before
    // HKEY_CURRENT_USER. Each key prints its stored name, such as SOFTWARE from the schema. A
    // REG_SZ without a terminating zero is written as hex(1) to keep its exact bytes, while the
    // 9-byte Path, which does end in a zero, becomes a quoted string with its backslash and quotes
    // escaped. The default value is written as @ and dwords in lower-case hex.
    EXPECT_EQ(Export(),
              "REGEDIT4\n\n"
              "[HKEY_LOCAL_MACHINE]\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes]\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vyx]\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vyx\\a]\n"
              "\"Raw\"=hex(1):6e,6f,20,7a,65,72,6f\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vyx\\b]\n"
              "\"Path\"=\"C:\\\\A \\\"q\\\"\"\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vyx\\B2]\n"
              "@=dword:0000002a\n\n"
              "[HKEY_CURRENT_USER]\n\n"
              "[HKEY_CURRENT_USER\\Control Panel]\n"
              "\"Bin\"=hex:01,fe\n"
              "\"Multi\"=hex(7):61,00,00\n\n");
}

TEST(RegeditWriter, ImportExportImportKeepsEveryByte) {
    std::string first;
    {
        // The values cover escapes in key and value names, CR LF and an inner zero in strings, an
        // empty REG_SZ, a 3-byte dword, a big-endian dword, a 300-byte binary, an empty binary and
        // a key with no values.
        TestMachine machine;
        Set(HKEY_LOCAL_MACHINE, "Software\\Odd \"Names\"\\back\\slash", "\\\"", REG_SZ,
            std::string("x\\\"y", 5));
        Set(HKEY_LOCAL_MACHINE, "Software\\Strings", "line break", REG_SZ,
            std::string("a\r\nb", 5));
        Set(HKEY_LOCAL_MACHINE, "Software\\Strings", "inner zero", REG_SZ, std::string("a\0b", 4));
        Set(HKEY_LOCAL_MACHINE, "Software\\Strings", "empty", REG_SZ, "");
        Set(HKEY_LOCAL_MACHINE, "Software\\Strings", "", REG_EXPAND_SZ, std::string("%windir%", 9));
        Set(HKEY_LOCAL_MACHINE, "Software\\Numbers", "short dword", REG_DWORD, "\x01\x02\x03");
        Set(HKEY_LOCAL_MACHINE, "Software\\Numbers", "big endian", REG_DWORD_BIG_ENDIAN,
            std::string("\0\0\0\x01", 4));
        Set(HKEY_LOCAL_MACHINE, "Software\\Numbers", "long", REG_BINARY, std::string(300, '\x5a'));
        Set(HKEY_LOCAL_MACHINE, "Software\\Numbers", "nothing", REG_BINARY, "");
        Set(HKEY_CURRENT_USER, "Control Panel\\Desktop\\WindowMetrics", "IconFont_FaceName", REG_SZ,
            "Tahoma");
        HKEY empty = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Empty\\Key", &empty), ERROR_SUCCESS);
        RegCloseKey(empty);
        first = Export();
        // The 300-byte value must wrap onto continuation lines indented by two spaces.
        EXPECT_NE(first.find(",\\\n  5a,"), std::string::npos) << "long values wrap";

        // Importing its own export changes nothing.
        std::string message;
        ASSERT_EQ(ImportRegText(first, "self.reg", message), ERROR_SUCCESS) << message;
        EXPECT_EQ(Export(), first);
    }
    // A fresh machine with its default seed must export the same text after importing.
    TestMachine fresh;
    std::string message;
    ASSERT_EQ(ImportRegText(first, "first.reg", message), ERROR_SUCCESS) << message;
    EXPECT_EQ(Export(), first);
}

TEST(RegeditWriter, DoubleByteTextRoundTripsInItsCodePage) {
    std::string first;
    // The same bytes are tried in four double-byte code pages and 1252 as a single-byte control.
    // The export must escape backslashes and quotes without splitting a two-byte character, and
    // must not mistake a trail byte for an escape.
    for (const char* codePage : {"932", "936", "949", "950", "1252"}) {
        SCOPED_TRACE(codePage);
        TestMachine machine(vyx::testing::DescriptionBuilder().Set("machine", "codepage", codePage));
        // A lead byte last, before a backslash and before a quote; a trail byte that is '\\'.
        int n = 0;
        for (const std::string& text :
             {std::string("abc\x82", 4), std::string("\x82\\x", 3), std::string("\x82\"", 2),
              std::string("\x95\\", 2), std::string("\x82\x82\x82", 3)}) {
            std::string name = "v" + std::to_string(n++);
            // Each string gets a terminating zero so that it can be exported as a quoted string
            // rather than hex(1).
            Set(HKEY_LOCAL_MACHINE, "Software\\Text", name.c_str(), REG_SZ, text + '\0');
        }
        // Puts the same troublesome bytes into a value name instead of value data.
        Set(HKEY_LOCAL_MACHINE, "Software\\Text", "\x82\"\x95\\", REG_SZ, "name");
        std::string text = Export(), message;
        ASSERT_EQ(ImportRegText(text, "self.reg", message), ERROR_SUCCESS) << message;
        EXPECT_EQ(Export(), text);
        // A new machine with the same code page must read the text back to an identical export.
        TestMachine fresh(vyx::testing::DescriptionBuilder().Set("machine", "codepage", codePage));
        ASSERT_EQ(ImportRegText(text, "fresh.reg", message), ERROR_SUCCESS) << message;
        EXPECT_EQ(Export(), text);
    }
}

TEST(RegeditWriter, NamesALineCannotCarryStopTheExport) {
    TestMachine machine(vyx::testing::DescriptionBuilder().Set("machine", "codepage", "932"));
    Set(HKEY_LOCAL_MACHINE, "Software\\Text", "line\nbreak", REG_SZ, "x");
    std::string text, message;
    // A value name containing a newline cannot be written on one REGEDIT4 line, so the export
    // fails with ERROR_INVALID_DATA and the message names the key's section.
    EXPECT_EQ(ExportRegText(text, message), ERROR_INVALID_DATA);
    EXPECT_NE(message.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Text]"), std::string::npos) << message;
}

// Both forms keep every value type: REGEDIT4 as it is, and the NT family's
// UTF-16 form (mark, 5.00 header, CR LF, text payloads in UTF-16LE), in a
// single-byte and a double-byte code page.
TEST(RegeditWriter, BothFormsRoundTripEveryValueType) {
    for (const char* codePage : {"1252", "932"}) {
        for (bool unicode : {false, true}) {
            SCOPED_TRACE(std::string(codePage) + (unicode ? " unicode" : " regedit4"));
            // Returns a new builder on each call, so every TestMachine starts from an empty seed
            // in the same code page.
            auto description = [&] {
                return vyx::testing::DescriptionBuilder().SeedRegistry("").Set("machine", "codepage",
                                                                              codePage);
            };
            std::string text, message;
            {
                TestMachine machine(description());
                // A non-ASCII byte string is picked to suit each code page.
                std::string accented = std::string(codePage) == "932" ? "\x82\xa0" : "caf\xe9";
                Set(HKEY_LOCAL_MACHINE, "Software\\Types", "sz", REG_SZ, accented + '\0');
                Set(HKEY_LOCAL_MACHINE, "Software\\Types", "sz no zero", REG_SZ, "open");
                Set(HKEY_LOCAL_MACHINE, "Software\\Types", "expand", REG_EXPAND_SZ,
                    std::string("%windir%\\x\0", 11));
                Set(HKEY_LOCAL_MACHINE, "Software\\Types", "multi", REG_MULTI_SZ,
                    std::string("one\0two\0\0", 9));
                Set(HKEY_LOCAL_MACHINE, "Software\\Types", "dword", REG_DWORD, "\x78\x56\x34\x12");
                Set(HKEY_LOCAL_MACHINE, "Software\\Types", "binary", REG_BINARY, "\x00\xff\x10");
                Set(HKEY_LOCAL_MACHINE, "Software\\Types", "none", REG_NONE, "\x01");
                Set(HKEY_LOCAL_MACHINE, "Software\\Types", "big", REG_DWORD_BIG_ENDIAN,
                    std::string("\0\0\0\x02", 4));
                ASSERT_EQ(ExportRegText(text, message, unicode), ERROR_SUCCESS) << message;
            }
            if (unicode) {
                // Checks that the output starts with the UTF-16LE byte-order mark followed by the
                // header's first letters in UTF-16LE.
                ASSERT_TRUE(text.starts_with("\xff\xfeW\0i\0n\0")) << "mark and 5.00 header";
                // "%windir%" as UTF-16LE in hex(2): 25,00,77,00,...
                std::string wide;
                // Each ASCII character is followed by a zero byte to build the UTF-16LE form of
                // that text.
                for (char c : std::string("hex(2):25,00,77,00")) wide += {c, '\0'};
                EXPECT_NE(text.find(wide), std::string::npos);
                EXPECT_NE(text.find(std::string("\r\0\n\0", 4)), std::string::npos);
            }
            TestMachine fresh(description());
            ASSERT_EQ(ImportRegText(text, "types.reg", message), ERROR_SUCCESS) << message;
            std::string again;
            ASSERT_EQ(ExportRegText(again, message, unicode), ERROR_SUCCESS) << message;
            EXPECT_EQ(again, text);
            // The other form of the same registry reads back the same as well.
            std::string other;
            // Exporting in the other form, importing that into a third machine and exporting in
            // the first form again must give the original text.
            ASSERT_EQ(ExportRegText(other, message, !unicode), ERROR_SUCCESS) << message;
            TestMachine third(description());
            ASSERT_EQ(ImportRegText(other, "other.reg", message), ERROR_SUCCESS) << message;
            ASSERT_EQ(ExportRegText(again, message, unicode), ERROR_SUCCESS) << message;
            EXPECT_EQ(again, text);
        }
    }
}

// A file as regedit 5.00 writes it on the NT family, and what it refuses.
TEST(RegeditReader, UnicodeFileOfTheNtFamily) {
    TestMachine machine(vyx::testing::DescriptionBuilder().SeedRegistry(""));
    // Builds UTF-16LE with a byte-order mark by appending a zero byte after each ASCII character.
    auto utf16 = [](const std::string& ascii) {
        std::string out = "\xff\xfe";
        for (char c : ascii) {
            out += c;
            out += '\0';
        }
        return out;
    };
    std::string message;
    // The quoted string and the hex(2) and hex(7) payloads are UTF-16LE in the file.
    std::string file = utf16(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Nt]\r\n"
        "\"Name\"=\"Value\"\r\n"
        "\"Path\"=hex(2):25,00,53,00,00,00\r\n"
        "\"List\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n");
    ASSERT_EQ(ImportRegText(file, "nt.reg", message), ERROR_SUCCESS) << message;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "Software\\Nt", &key), ERROR_SUCCESS);
    struct Row {
        const char* name;
        DWORD type;
        std::string bytes;
    } rows[] = {{"Name", REG_SZ, std::string("Value\0", 6)},
                {"Path", REG_EXPAND_SZ, std::string("%S\0", 3)},
                {"List", REG_MULTI_SZ, std::string("a\0b\0\0", 5)}};
    // The values come back in the code page with their terminators: "Value" plus a zero is 6
    // bytes, 25,00,53,00,00,00 becomes "%S" plus a zero in 3 bytes, and the multi-string becomes 5
    // bytes.
    for (const Row& row : rows) {
        char data[32];
        DWORD size = sizeof data, type = 0;
        ASSERT_EQ(RegQueryValueExA(key, row.name, nullptr, &type, reinterpret_cast<BYTE*>(data),
                                   &size),
                  ERROR_SUCCESS)
            << row.name;
        EXPECT_EQ(type, row.type) << row.name;
        EXPECT_EQ(std::string(data, size), row.bytes) << row.name;
    }
    RegCloseKey(key);

    for (const std::string& bad :
         {utf16("Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\A]\r\n"
                "\"x\"=hex(2):41\r\n"),  // odd UTF-16 payload
          file.substr(0, file.size() - 1),  // cut in the middle of a character
          std::string("\xff\xfe\x3d\xd8", 4) + "\0\0"}) {  // a lone surrogate
        // Each bad file must fail with ERROR_INVALID_DATA and a non-empty message.
        EXPECT_EQ(ImportRegText(bad, "bad.reg", message), ERROR_INVALID_DATA);
        EXPECT_FALSE(message.empty());
    }
}
