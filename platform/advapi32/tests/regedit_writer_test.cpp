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
    TestMachine machine(vyx::testing::DescriptionBuilder().SeedRegistry(""));
    Set(HKEY_LOCAL_MACHINE, "Software\\Vyx\\b", "Path", REG_SZ, std::string("C:\\A \"q\"", 9));
    Set(HKEY_LOCAL_MACHINE, "Software\\Vyx\\B2", nullptr, REG_DWORD, std::string("\x2a\0\0\0", 4));
    Set(HKEY_LOCAL_MACHINE, "Software\\Vyx\\a", "Raw", REG_SZ, "no zero");
    Set(HKEY_CURRENT_USER, "Control Panel", "Bin", REG_BINARY, "\x01\xfe");
    Set(HKEY_CURRENT_USER, "Control Panel", "Multi", REG_MULTI_SZ, std::string("a\0\0", 3));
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
        EXPECT_NE(first.find(",\\\n  5a,"), std::string::npos) << "long values wrap";

        // Importing its own export changes nothing.
        std::string message;
        ASSERT_EQ(ImportRegText(first, "self.reg", message), ERROR_SUCCESS) << message;
        EXPECT_EQ(Export(), first);
    }
    TestMachine fresh;
    std::string message;
    ASSERT_EQ(ImportRegText(first, "first.reg", message), ERROR_SUCCESS) << message;
    EXPECT_EQ(Export(), first);
}

TEST(RegeditWriter, DoubleByteTextRoundTripsInItsCodePage) {
    std::string first;
    for (const char* codePage : {"932", "936", "949", "950", "1252"}) {
        SCOPED_TRACE(codePage);
        TestMachine machine(vyx::testing::DescriptionBuilder().Set("machine", "codepage", codePage));
        // A lead byte last, before a backslash and before a quote; a trail byte that is '\\'.
        int n = 0;
        for (const std::string& text :
             {std::string("abc\x82", 4), std::string("\x82\\x", 3), std::string("\x82\"", 2),
              std::string("\x95\\", 2), std::string("\x82\x82\x82", 3)}) {
            std::string name = "v" + std::to_string(n++);
            Set(HKEY_LOCAL_MACHINE, "Software\\Text", name.c_str(), REG_SZ, text + '\0');
        }
        Set(HKEY_LOCAL_MACHINE, "Software\\Text", "\x82\"\x95\\", REG_SZ, "name");
        std::string text = Export(), message;
        ASSERT_EQ(ImportRegText(text, "self.reg", message), ERROR_SUCCESS) << message;
        EXPECT_EQ(Export(), text);
        TestMachine fresh(vyx::testing::DescriptionBuilder().Set("machine", "codepage", codePage));
        ASSERT_EQ(ImportRegText(text, "fresh.reg", message), ERROR_SUCCESS) << message;
        EXPECT_EQ(Export(), text);
    }
}

TEST(RegeditWriter, NamesALineCannotCarryStopTheExport) {
    TestMachine machine(vyx::testing::DescriptionBuilder().Set("machine", "codepage", "932"));
    Set(HKEY_LOCAL_MACHINE, "Software\\Text", "line\nbreak", REG_SZ, "x");
    std::string text, message;
    EXPECT_EQ(ExportRegText(text, message), ERROR_INVALID_DATA);
    EXPECT_NE(message.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Text]"), std::string::npos) << message;
}
