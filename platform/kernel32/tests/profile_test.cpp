/*
 * Exercises the private profile (INI) functions against files placed on the host side of a
 * TestMachine's C: drive. Each test builds a fresh TestMachine and seeds file bytes with
 * WriteHostFile. It then calls GetPrivateProfileStringA, GetPrivateProfileIntA or
 * WritePrivateProfileStringA with guest paths and checks the return value, the buffer, the last
 * error and, for writes, the exact bytes ReadHostFile gets back. SetLastError(kPoison) before a
 * call shows whether that call touched the last error at all. The damage tests append a section
 * after random bytes, NUL bytes, very long lines, a huge file and a full disk, and check no
 * earlier byte is lost.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <random>
#include <string>

#include "testing/full_disk.h"
#include "testing/host_files.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::FullDisk;
using vyx::testing::ReadHostFile;
using vyx::testing::TestMachine;
using vyx::testing::WriteHostFile;

namespace {

// Put in the last error before each call; a case that expects it back requires the call to leave
// the last error untouched, even on success.
constexpr DWORD kPoison = 0xdeadbeef;
// The guest path most tests use; it lands at WINDOWS/test.ini under HostPathOnC.
constexpr const char* kIni = "C:\\WINDOWS\\test.ini";

// Mixes CRLF lines, bare LF lines and a last line with no newline, so each line ending is parsed.
// It also holds a key before any section, duplicate keys, quoted and padded values, and a later
// "[game]" whose key the cases expect never to be found, because lookups stop at the first section
// whose name matches ignoring case.
const char kSample[] =
    "; settings of the sample\r\n"
    "stray=before any section\r\n"
    "[Game]\r\n"
    "Name=Alpha\r\n"
    "  Spaced  =   padded value   \r\n"
    "Quoted=\"  in quotes  \"\r\n"
    "Single='single'\r\n"
    "Half=\"open\r\n"
    "Mixed=\"a'\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    ";Hidden=1\r\n"
    "Dup=first\r\n"
    "Dup=second\r\n"
    "Inline=x ; not a comment\r\n"
    "Eq=a=b\r\n"
    "Num=-42xyz\r\n"
    "QuotedNum=\" 12\"\r\n"
    "Plus=+5\r\n"
    "Max=2147483647\r\n"
    "MinusOne=-1\r\n"
    "\r\n"
    "[game]\r\n"
    "Late=never seen\r\n"
    "[ Other ]\n"
    "Name=Beta\n"
    "\tTabbed\t=\tt\t\n"
    "Tail=end";

// Each case gives a lookup, default, buffer size and the expected count, text and last error.
// Blanks around key and value are trimmed, and a value in matching double or single quotes loses
// them but keeps inner blanks ("  in quotes  " gives 13). An unmatched or mixed quote stays, ";"
// only comments at a line start, and a line without "=" is no key. A missing key or section
// returns the default and sets ERROR_FILE_NOT_FOUND.
TEST(ProfileString, ReadsAsThePlatformDoes) {
    TestMachine m;
    WriteHostFile(m.HostPathOnC("WINDOWS/test.ini"), kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        DWORD size;
        DWORD ret;
        const char* text;
        DWORD error;  // kPoison: the last error is left alone
    } cases[] = {
        {"Game", "Name", "dflt", 64, 5, "Alpha", kPoison},
        {"GAME", "nAME", "dflt", 64, 5, "Alpha", kPoison},
        {"Game", "Spaced", "dflt", 64, 12, "padded value", kPoison},
        {"Game", "Quoted", "dflt", 64, 13, "  in quotes  ", kPoison},
        {"Game", "Single", "dflt", 64, 6, "single", kPoison},
        {"Game", "Half", "dflt", 64, 5, "\"open", kPoison},
        {"Game", "Mixed", "dflt", 64, 3, "\"a'", kPoison},
        {"Game", "Empty", "dflt", 64, 0, "", kPoison},
        {"Game", "NoEquals", "dflt", 64, 4, "dflt", ERROR_FILE_NOT_FOUND},
        {"Game", ";Hidden", "dflt", 64, 4, "dflt", ERROR_FILE_NOT_FOUND},
        {"Game", "Dup", "dflt", 64, 5, "first", kPoison},
        {"Game", "Inline", "dflt", 64, 17, "x ; not a comment", kPoison},
        {"Game", "Eq", "dflt", 64, 3, "a=b", kPoison},
        {"Game", "Late", "dflt", 64, 4, "dflt", ERROR_FILE_NOT_FOUND},
        {"Game", "stray", "dflt", 64, 4, "dflt", ERROR_FILE_NOT_FOUND},
        {"Other", "Name", "dflt", 64, 4, "Beta", kPoison},
        {"other", "tabbed", "dflt", 64, 1, "t", kPoison},
        {"Other", "Tail", "dflt", 64, 3, "end", kPoison},
        {"Missing", "Name", "dflt", 64, 4, "dflt", ERROR_FILE_NOT_FOUND},
        // The default loses trailing blanks, never leading ones.
        {"Game", "Missing", " dflt \t ", 64, 5, " dflt", ERROR_FILE_NOT_FOUND},
        {"Game", "Missing", nullptr, 64, 0, "", ERROR_FILE_NOT_FOUND},
        // Too small a buffer truncates and returns size - 1.
        {"Game", "Name", "dflt", 6, 5, "Alpha", kPoison},
        {"Game", "Name", "dflt", 5, 4, "Alph", kPoison},
        {"Game", "Name", "dflt", 1, 0, "", kPoison},
        {"Game", "Missing", "dflt", 3, 2, "df", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Many cases share a key, so the trace names section, key and size on a failure.
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + " size " + std::to_string(c.size));
        // The buffer is larger than every size in the table and filled with '#', so buffer[c.size]
        // shows any byte written past the size given.
        char buffer[80];
        std::memset(buffer, '#', sizeof buffer);
        SetLastError(kPoison);
        DWORD ret = GetPrivateProfileStringA(c.section, c.key, c.def, buffer, c.size, kIni);
        // At size 6 "Alpha" and its terminator fit exactly and 5 returns; at size 1 only the
        // terminator fits and 0 returns.
        EXPECT_EQ(ret, c.ret);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
        EXPECT_EQ(GetLastError(), c.error);
    }
    // A size of zero writes nothing, not even a terminator, and returns 0, so "abc" survives.
    char untouched[4] = "abc";
    EXPECT_EQ(GetPrivateProfileStringA("Game", "Name", "dflt", untouched, 0, kIni), 0u);
    EXPECT_STREQ(untouched, "abc");
}

// The cases show a leading optional sign and digits are parsed and the rest ignored ("-42xyz"
// gives -42 as a UINT), and quotes are stripped first (the quoted " 12" gives 12). A key that is
// present but empty or not a number gives 0 and leaves the last error alone. Only an absent key
// gives the default and sets ERROR_FILE_NOT_FOUND.
TEST(ProfileInt, ReadsALeadingSignedNumber) {
    TestMachine m;
    WriteHostFile(m.HostPathOnC("WINDOWS/test.ini"), kSample);
    struct Case {
        const char* key;
        INT def;
        UINT expected;
        DWORD error;
    } cases[] = {
        {"Num", 7, UINT(-42), kPoison},
        {"QuotedNum", 7, 12, kPoison},
        {"Plus", 7, 5, kPoison},
        {"Max", 7, 2147483647, kPoison},
        {"MinusOne", 7, UINT(-1), kPoison},
        {"Name", 7, 0, kPoison},  // present but not a number: 0, not the default
        {"Empty", 7, 0, kPoison},
        {"Missing", 7, 7, ERROR_FILE_NOT_FOUND},
        {"Missing", -1, UINT(-1), ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SetLastError(kPoison);
        // "game" in lower case still reaches [Game], the first section of that name.
        EXPECT_EQ(GetPrivateProfileIntA("game", c.key, c.def, kIni), c.expected) << c.key;
        EXPECT_EQ(GetLastError(), c.error) << c.key;
    }
}

// A missing file is made with CRLF lines. An existing key is rewritten in place, keeping its key
// text and blanks before "=" but replacing all after it. A new key goes after the section's last
// non-blank line, and a new section goes at the end. Only the rewritten line's ending becomes
// CRLF, only the first duplicate changes, a later "[a]" is left alone, and the key is trimmed
// while the value is written verbatim.
TEST(ProfileWrite, ChangesOnlyWhatItWrites) {
    struct Case {
        const char* before;  // nullptr: no file
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {nullptr, "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"; c\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a", "X", "9",
         "; c\r\n[A]\r\nx=9\r\n\r\n[B]\r\ny=2\r\n"},
        {"[A]\r\n  Key = old\r\n", "A", "KEY", "new", "[A]\r\n  Key =new\r\n"},
        {"[A]\r\nx=1\r\n\r\n[B]\r\n", "A", "z", "3", "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\n"},
        {"[A]\nx=1", "B", "y", "2", "[A]\nx=1\r\n[B]\r\ny=2\r\n"},
        {"[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        {"[A]\nx=1\ny=2\n", "A", "x", "5", "[A]\nx=5\r\ny=2\n"},
        {"junk\r\n[A]\r\nnoequals\r\n;x=1\r\n", "A", "x", "2",
         "junk\r\n[A]\r\nnoequals\r\n;x=1\r\nx=2\r\n"},
        {"[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3", "[A]\r\nk=3\r\nk=2\r\n"},
        {"[A]\r\na=1\r\n[B]\r\n[a]\r\nb=2\r\n", "A", "b", "3",
         "[A]\r\na=1\r\nb=3\r\n[B]\r\n[a]\r\nb=2\r\n"},
        {"", "S", " k ", "  spaced  ", "[S]\r\nk=  spaced  \r\n"},
    };
    for (const Case& c : cases) {
        TestMachine m;
        auto host = m.HostPathOnC("WINDOWS/test.ini");
        // With before null no file exists and the write must create it; "" makes an empty file
        // that exists.
        if (c.before) WriteHostFile(host, c.before);
        SetLastError(kPoison);
        EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, kIni)) << c.after;
        EXPECT_EQ(ReadHostFile(host), c.after);
        char buffer[32];
        // Reading back trims the blanks the write kept, so the padded value comes back as
        // "spaced".
        GetPrivateProfileStringA(c.section, c.key, "dflt", buffer, sizeof buffer, kIni);
        EXPECT_STREQ(buffer, std::string(c.value).find("spaced") != std::string::npos ? "spaced"
                                                                                     : c.value);
    }
}

// Each case would add a line, a section or a key other than the one named. That covers CR or LF
// anywhere, "]" in a section name, "[" or ";" opening a key, "=" in a key, or a null argument.
// Every one must fail with ERROR_INVALID_PARAMETER and leave the file byte for byte as before.
TEST(ProfileWrite, RefusesWhatWouldAddLinesOrSections) {
    TestMachine m;
    auto host = m.HostPathOnC("WINDOWS/test.ini");
    const std::string before = "[A]\r\nk=1\r\n";
    WriteHostFile(host, before);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"A", "k", "1\r\n[Evil]\r\nx=1"}, {"A", "k", "x\ny"},      {"A", "k", "x\ry"},
        {"A", "k\r\n[Evil]", "1"},        {"A\n", "k", "1"},       {"A]x", "k", "1"},
        {"A", "[Evil]", "1"},             {"A", " ;hidden", "1"},  {"A", "k=2", "1"},
        {"A", "k", nullptr},              {"A", nullptr, "1"},     {nullptr, "k", "1"},
    };
    for (const Case& c : cases) {
        SetLastError(kPoison);
        EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, kIni));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(ReadHostFile(host), before);
    }
}

// Reads always fall back to "dflt", returning 4, and set the listed error. Writes fail with the
// listed error except on a missing file in an existing folder, which is created with the last
// error left alone. A folder under the file's name gives ERROR_ACCESS_DENIED, "|" gives
// ERROR_INVALID_NAME and an unknown drive gives ERROR_PATH_NOT_FOUND.
TEST(ProfilePaths, MissingFilesFoldersAndNamesThatCannotBeOpened) {
    TestMachine m;
    std::filesystem::create_directory(m.HostPathOnC("WINDOWS/folder.ini"));
    WriteHostFile(m.HostPathOnC("WINDOWS/readonly.ini"), "[A]\r\nk=1\r\n");
    // Clears every write bit on the host file, so the write below must be refused.
    chmod(m.HostPathOnC("WINDOWS/readonly.ini").c_str(), 0444);
    struct Case {
        const char* file;
        DWORD readError;
        DWORD writeError;
    } cases[] = {
        {"C:\\WINDOWS\\missing.ini", ERROR_FILE_NOT_FOUND, 0},
        {"C:\\NoSuchFolder\\x.ini", ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND},
        {"C:\\WINDOWS\\folder.ini", ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {"C:\\WINDOWS\\bad|name.ini", ERROR_INVALID_NAME, ERROR_INVALID_NAME},
        {"Q:\\x.ini", ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND},
        {"C:\\WINDOWS\\readonly.ini", ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        char buffer[16] = "poison";
        SetLastError(kPoison);
        EXPECT_EQ(GetPrivateProfileStringA("A", "nokey", "dflt", buffer, sizeof buffer, c.file), 4u);
        EXPECT_STREQ(buffer, "dflt");
        EXPECT_EQ(GetLastError(), c.readError);
        SetLastError(kPoison);
        // A writeError of 0 means the write must succeed.
        EXPECT_EQ(WritePrivateProfileStringA("A", "k", "2", c.file), c.writeError == 0);
        EXPECT_EQ(GetLastError(), c.writeError ? c.writeError : kPoison);
    }
    // The refused write left the read-only file readable with k still 1.
    EXPECT_EQ(GetPrivateProfileIntA("A", "k", -1, "C:\\WINDOWS\\readonly.ini"), 1u);
}

// A bare name goes into C:\WINDOWS, and guest names differing only in case reach the one host file
// without a second one appearing. When that file is replaced by one in another case, the next read
// finds the new one, so the name is matched on each access.
TEST(ProfilePaths, BareNamesLiveInTheWindowsFolderAndNamesIgnoreCase) {
    TestMachine m;
    ASSERT_TRUE(WritePrivateProfileStringA("A", "k", "1", "bare.ini"));
    EXPECT_TRUE(std::filesystem::exists(m.HostPathOnC("WINDOWS/bare.ini")));
    ASSERT_TRUE(WritePrivateProfileStringA("A", "k", "2", "c:\\windows\\BARE.INI"));
    EXPECT_EQ(GetPrivateProfileIntA("a", "K", -1, "C:\\WINDOWS\\Bare.ini"), 2u);
    EXPECT_FALSE(std::filesystem::exists(m.HostPathOnC("WINDOWS/BARE.INI")));
    // The file found before is gone; one in another case takes its place.
    std::filesystem::remove(m.HostPathOnC("WINDOWS/bare.ini"));
    WriteHostFile(m.HostPathOnC("WINDOWS/BARE.INI"), "[A]\r\nk=3\r\n");
    EXPECT_EQ(GetPrivateProfileIntA("a", "K", -1, "C:\\WINDOWS\\Bare.ini"), 3u);
}

// Appends a section to `before` and checks that every byte of it stays.
void ExpectWriteKeeps(const std::filesystem::path& host, const std::string& before) {
    WriteHostFile(host, before);
    char buffer[64];
    ASSERT_TRUE(WritePrivateProfileStringA("New", "key", "v", kIni));
    // 1 is the length of "v", so the appended section parses whatever precedes it.
    EXPECT_EQ(GetPrivateProfileStringA("New", "key", "dflt", buffer, sizeof buffer, kIni), 1u);
    // EXPECT_EQ would print both strings on a failure, which for these inputs runs to megabytes.
    EXPECT_TRUE(ReadHostFile(host) == before + "[New]\r\nkey=v\r\n") << "the file lost bytes";
}

TEST(ProfileDamage, GarbageNulBytesAndLongLinesLoseNothing) {
    TestMachine m;
    auto host = m.HostPathOnC("WINDOWS/test.ini");
    // A fixed seed gives every run the same 64 KiB of bytes.
    std::mt19937 random(7);
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    // The explicit length 19 keeps the bytes after the embedded NUL: 5 for "[A]\r\n", 4 for
    // "k=ab", 1 NUL, 4 for "cd\r\n" and 5 for "z=1\r\n".
    std::string withNul("[A]\r\nk=ab\0cd\r\nz=1\r\n", 19);
    // 10 << 20 is a 10 MiB value.
    std::string longLine = "[A]\r\nbig=" + std::string(10 << 20, 'x') + "\r\nafter=1\r\n";
    for (const std::string& before : {garbage + "\n", withNul, longLine}) ExpectWriteKeeps(host, before);

    char buffer[64];
    WriteHostFile(host, withNul);
    // The value stops at the NUL, giving "ab" and 2, yet the next line's z=1 is still found.
    EXPECT_EQ(GetPrivateProfileStringA("A", "k", "dflt", buffer, sizeof buffer, kIni), 2u);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(GetPrivateProfileIntA("A", "z", -1, kIni), 1u);
    WriteHostFile(host, longLine);
    // The 10 MiB value truncates to 63 'x' in a 64-byte buffer and returns 63, size - 1; the line
    // after it still reads.
    EXPECT_EQ(GetPrivateProfileStringA("A", "big", "dflt", buffer, sizeof buffer, kIni), 63u);
    EXPECT_EQ(std::string(buffer), std::string(63, 'x'));
    EXPECT_EQ(GetPrivateProfileIntA("A", "after", -1, kIni), 1u);
}

TEST(ProfileDamage, HundredMegabyteFileLosesNothing) {
    TestMachine m;
    // About 100 MiB in all: 100 lines of 1 MiB between [Bulk] and a final [Z], with one small key
    // before them.
    std::string huge = "[A]\r\nsmall=1\r\n[Bulk]\r\n";
    for (int i = 0; i < 100; ++i)
        huge += "line" + std::to_string(i) + "=" + std::string(1 << 20, 'y') + "\r\n";
    huge += "[Z]\r\ntail=1\r\n";
    ExpectWriteKeeps(m.HostPathOnC("WINDOWS/test.ini"), huge);
    EXPECT_EQ(GetPrivateProfileIntA("A", "small", -1, kIni), 1u);
    EXPECT_EQ(GetPrivateProfileIntA("Z", "tail", -1, kIni), 1u);
}

}  // namespace

// A full disk: while no file may grow (a file-size limit of 0, SIGXFSZ
// ignored, so writes fail as on a disk without free blocks), a write fails
// with an error and the file keeps every key; the next write succeeds.
TEST(ProfileDamage, FullDiskFailsTheWriteAndLosesNothing) {
    TestMachine m;
    // The file is made first so the failing write has something it could lose.
    ASSERT_TRUE(WritePrivateProfileStringA("Game", "Name", "Alpha", kIni));
    const std::string before = ReadHostFile(m.HostPathOnC("WINDOWS\\test.ini"));
    BOOL written;
    DWORD error;
    {
        // FullDisk limits file growth only while it lives, so the write and the last error are
        // both taken inside this block.
        FullDisk full;
        SetLastError(0);
        written = WritePrivateProfileStringA("Game", "Other", "a longer value than before", kIni);
        error = GetLastError();
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error, 0u);
    // The failed write left every old byte in place.
    EXPECT_EQ(ReadHostFile(m.HostPathOnC("WINDOWS\\test.ini")), before);
    char value[16];
    // 5 is the length of "Alpha".
    EXPECT_EQ(GetPrivateProfileStringA("Game", "Name", "", value, sizeof value, kIni), 5u);
    // Once FullDisk is gone the same write succeeds.
    EXPECT_TRUE(WritePrivateProfileStringA("Game", "Other", "a longer value than before", kIni));
}
