// Importing REGEDIT4 text: what each construct does, and damaged files that
// are refused whole with their line named.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "advapi32/registry_text.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::advapi32::ImportRegFile;
using vyx::advapi32::ImportRegText;
using vyx::testing::TestMachine;

namespace {

struct Value {
    LONG result;
    DWORD type = 0;
    std::string bytes;
};

// Returns the open error when the key cannot be opened. Otherwise it returns the query result,
// with bytes filled only on success, read through a 512-byte buffer.
Value Query(HKEY root, const char* path, const char* name) {
    HKEY key = nullptr;
    Value v{RegOpenKeyExA(root, path, 0, KEY_READ, &key), 0, {}};
    if (v.result != ERROR_SUCCESS) return v;
    BYTE buffer[512];
    DWORD size = sizeof buffer;
    v.result = RegQueryValueExA(key, name, nullptr, &v.type, buffer, &size);
    if (v.result == ERROR_SUCCESS) v.bytes.assign(reinterpret_cast<char*>(buffer), size);
    RegCloseKey(key);
    return v;
}

}  // namespace

TEST(RegeditReader, ImportsEveryConstruct) {
    TestMachine machine;
    std::string message;
    // The first import creates Gone and Old so that the second import's deletions have something
    // to remove.
    ASSERT_EQ(ImportRegText("REGEDIT4\n\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Gone]\n"
                            "\"x\"=dword:1\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Vyx]\n"
                            "\"Old\"=\"to be removed\"\n",
                            "first.reg", message),
              ERROR_SUCCESS)
        << message;
    // The second file uses CR LF endings and carries a comment line, escaped backslashes and
    // quotes, a hex line continued with a trailing backslash, an empty hex(20), deletions of a
    // value and a key, deletions of things that never existed (which must be tolerated) and a
    // HKEY_CLASSES_ROOT section.
    std::string text =
        "REGEDIT4\r\n"
        "; a comment line\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Vyx]\r\n"
        "@=\"default\"\r\n"
        "\"Path\"=\"C:\\\\WINDOWS\\\\\\\"quoted\\\"\"\r\n"
        "\"Number\"=dword:0000002A\r\n"
        "\"Bytes\"=hex:01,02,\\\r\n"
        "    ff\r\n"
        "\"Expand\"=hex(2):25,00\r\n"
        "\"Multi\"=hex(7):61,00,00\r\n"
        "\"Odd\"=hex(20):\r\n"
        "\"Old\"=-\r\n"
        "\"NeverThere\"=-\r\n"
        "[-HKEY_LOCAL_MACHINE\\Software\\Gone]\r\n"
        "[-HKEY_LOCAL_MACHINE\\Software\\NeverThere]\r\n"
        "[HKEY_CLASSES_ROOT\\.vyx]\r\n"
        "@=\"VyxFile\"\r\n"
        "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
        "\"Wallpaper\"=\"\"\r\n";
    ASSERT_EQ(ImportRegText(text, "second.reg", message), ERROR_SUCCESS) << message;

    const char* vyx = "Software\\Vyx";
    // Quoted strings come back with a terminating zero: "default" is 8 bytes and the empty
    // Wallpaper is 1. The file's escapes decode to 19 characters, which makes 20 bytes with the
    // terminator. dword:0000002A is stored little-endian as 2A 00 00 00. Looking up "path" finds
    // "Path", and the .vyx key appears under HKEY_LOCAL_MACHINE\Software\Classes.
    struct Case {
        HKEY root;
        const char* path;
        const char* name;
        LONG result;
        DWORD type;
        std::string bytes;
    } cases[] = {
        {HKEY_LOCAL_MACHINE, vyx, nullptr, ERROR_SUCCESS, REG_SZ, std::string("default", 8)},
        {HKEY_LOCAL_MACHINE, vyx, "path", ERROR_SUCCESS, REG_SZ,
         std::string("C:\\WINDOWS\\\"quoted\"", 20)},
        {HKEY_LOCAL_MACHINE, vyx, "Number", ERROR_SUCCESS, REG_DWORD, std::string("\x2a\0\0\0", 4)},
        {HKEY_LOCAL_MACHINE, vyx, "Bytes", ERROR_SUCCESS, REG_BINARY, "\x01\x02\xff"},
        {HKEY_LOCAL_MACHINE, vyx, "Expand", ERROR_SUCCESS, REG_EXPAND_SZ, std::string("%\0", 2)},
        {HKEY_LOCAL_MACHINE, vyx, "Multi", ERROR_SUCCESS, REG_MULTI_SZ, std::string("a\0\0", 3)},
        {HKEY_LOCAL_MACHINE, vyx, "Odd", ERROR_SUCCESS, 0x20, ""},
        {HKEY_LOCAL_MACHINE, vyx, "Old", ERROR_FILE_NOT_FOUND, 0, ""},
        {HKEY_LOCAL_MACHINE, "Software\\Gone", "x", ERROR_FILE_NOT_FOUND, 0, ""},
        {HKEY_LOCAL_MACHINE, "Software\\Classes\\.vyx", "", ERROR_SUCCESS, REG_SZ,
         std::string("VyxFile", 8)},
        {HKEY_CURRENT_USER, "Control Panel\\Desktop", "Wallpaper", ERROR_SUCCESS, REG_SZ,
         std::string("", 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + (c.name ? c.name : "@"));
        Value v = Query(c.root, c.path, c.name);
        EXPECT_EQ(v.result, c.result);
        // Failures compare only the result code; for Software\Gone it comes from the key open,
        // since the whole key was deleted.
        if (c.result != ERROR_SUCCESS) continue;
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.bytes, c.bytes);
    }
}

TEST(RegeditReader, DamagedFilesChangeNothingAndNameTheLine) {
    TestMachine machine;
    const std::string header = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Before]\n\"ok\"=dword:1\n";
    // The 511 added names on top of the mapped root take the path past the depth limit named in
    // the expected message.
    std::string tooDeep = "[HKEY_CLASSES_ROOT";  // HKEY_CLASSES_ROOT is two names deep already
    for (int depth = 0; depth < 511; ++depth) tooDeep += "\\d";
    struct Case {
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {"REGEDIT5\n[HKEY_LOCAL_MACHINE\\Software\\Before]\n", 1, "REGEDIT4"},
        {"", 1, "REGEDIT4"},
        {"\n; only a comment\nREGEDIT\n", 3, "REGEDIT4"},
        {"REGEDIT4\n\n\"v\"=\"x\"\n", 3, "[key]"},
        {header + "[HKEY_NOWHERE\\X]\n", 4, "unknown root"},
        {header + "[HKEY_LOCAL_MACHINE\\A\n", 4, "']'"},
        {header + "[HKEY_LOCAL_MACHINE\\\\A]\n", 4, "bad key name"},
        {header + "[-HKEY_LOCAL_MACHINE]\n", 4, "root key cannot be deleted"},
        {header + "\"v\"=\"unterminated\n", 4, "unterminated"},
        {header + "\"v\"=\"a\\q\"\n", 4, "escape"},
        {header + "\"v\"=\"x\" junk\n", 4, "after the closing quote"},
        {header + "\"v\" \"x\"\n", 4, "'='"},
        {header + "v=\"x\"\n", 4, "expected"},
        {header + "\"v\"=dword:123456789\n", 4, "dword"},
        {header + "\"v\"=dword:xyz\n", 4, "dword"},
        {header + "\"v\"=hex:0g\n", 4, "'0g'"},
        {header + "\"v\"=hex:01,,02\n", 4, "bad hexadecimal byte"},
        {header + "\"v\"=hex:01,\n", 4, "','"},
        {header + "\"v\"=hex(zz):00\n", 4, "hex(N)"},
        {header + "\"v\"=string\n", 4, "unrecognised"},
        {header + "\n\"v\"=hex:01,\\\n  02,\\\n", 5, "ends inside"},
        {header + "\"a\"=hex:01,\\\n  02\n\"b\"=bad\n", 6, "unrecognised"},
        {header + std::string("[\0]\n", 4), 4, "NUL"},
        {header + std::string("[HKEY_LOCAL_MACHINE\\a\0b]\n", 25), 4, "NUL"},
        {header + std::string("\"a\0b\"=dword:1\n", 14), 4, "NUL"},
        {header + "[HKEY_LOCAL_MACHINE\\" + std::string(256, 'n') + "]\n", 4, "255 characters"},
        {header + tooDeep + "]\n", 4, "512 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string message;
        EXPECT_EQ(ImportRegText(c.text, "bad.reg", message), ERROR_INVALID_DATA);
        std::string where = "bad.reg:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(message.rfind(where, 0), 0u) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, "Software\\Before", "ok").result, ERROR_FILE_NOT_FOUND);
    }
}

TEST(RegeditReader, MissingFileIsNamed) {
    TestMachine machine;
    std::string message;
    // A missing file gives ERROR_FILE_NOT_FOUND, and the message must name the file.
    EXPECT_EQ(ImportRegFile(machine.Root() / "absent.reg", message), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(message.find("absent.reg"), std::string::npos) << message;
}
