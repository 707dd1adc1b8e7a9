/*
 * Checks GetPrivateProfileSectionA and WritePrivateProfileSectionA against a sample file. The
 * sample holds padded keys, a comment, a line without '=', blank lines, a second section whose
 * name differs only in case, an empty section and a last line with no line end. Sections travel as
 * zero-terminated entries followed by one more zero, built by List. Each test or case builds its
 * own TestMachine and writes the sample with PutFile before calling the functions.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::TestMachine;

namespace {

constexpr const char* kIni = "C:\\WINDOWS\\section.ini";

// Binary mode keeps the "\r\n" line ends byte for byte, which the expected file texts compare.
void PutFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// [list] repeats [List] with another case; only the first is read or replaced, so Late=unseen
// never shows.
const char kSample[] =
    "[Head]\r\n"
    "v=1\r\n"
    "[List]\r\n"
    "  Count =  2 \r\n"
    "; a remark\r\n"
    "\r\n"
    "Tag0=\"quoted\"\r\n"
    "loose line\r\n"
    "\r\n"
    "[list]\r\n"
    "Late=unseen\r\n"
    "[Empty]\r\n"
    "[Tail]\r\n"
    "t=1";

// A list of texts as the functions exchange them: "a\0b\0\0".
std::string List(std::initializer_list<const char*> entries) {
    std::string list;
    for (const char* e : entries) list.append(e).push_back('\0');
    // List({"a", "b"}) gives "a\0b\0\0", and an empty list gives a single zero.
    list.push_back('\0');
    return list;
}

TEST(ProfileSection, ReadsTheLinesOfTheFirstSectionOfThatName) {
    TestMachine m;
    PutFile(m.HostPathOnC("WINDOWS/section.ini"), kSample);
    // Reading trims around key and value, so "  Count =  2 " becomes "Count=2". Comments and lines
    // without '=' stay as they are, and blank lines are dropped.
    const std::string list = List({"Count=2", "; a remark", "Tag0=\"quoted\"", "loose line"});
    struct Case {
        const char* section;
        DWORD size;
        // The return value counts the characters written, leaving out the last zero: list.size() -
        // 1.
        DWORD ret;
        std::string text;  // what the buffer holds, both final zeros included
    } cases[] = {
        {"list", 80, DWORD(list.size() - 1), list},
        {"Empty", 80, 0, std::string(2, '\0')},
        {"Missing", 80, 0, std::string(2, '\0')},
        {"Tail", 80, 4, List({"t=1"})},
        // Cut short: size - 2, still two zeros at the end.
        {"list", 10, 8, std::string("Count=2\0\0\0", 10)},
        {"Head", 2, 0, std::string(2, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " size " + std::to_string(c.size));
        char buffer[96];
        std::memset(buffer, '#', sizeof buffer);
        // With size 10, "Count=2" and its zero take 8 bytes, and "; a remark" does not fit in the
        // 2 left, which hold the final zeros.
        EXPECT_EQ(GetPrivateProfileSectionA(c.section, buffer, c.size, kIni), c.ret);
        EXPECT_EQ(std::string(buffer, c.text.size()), c.text);
        // The byte at buffer[size] must stay '#', so nothing was written past the given size.
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
    }
    char buffer[8];
    // A missing file gives 0 with ERROR_FILE_NOT_FOUND, and a null section gives
    // ERROR_INVALID_PARAMETER.
    EXPECT_EQ(GetPrivateProfileSectionA("list", buffer, 8, "C:\\WINDOWS\\nothing.ini"), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetPrivateProfileSectionA(nullptr, buffer, 8, kIni), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(ProfileSection, WriteReplacesOneSectionAndLeavesTheRest) {
    // LIST matches [List] regardless of case, and only its lines up to "loose line" are replaced,
    // keeping the blank line before [list]. For "Tail", sizeof kSample - 6 keeps all but the last
    // five characters "\r\nt=1", leaving [Tail] with a line end and no keys. A new section is
    // appended after a line end is added.
    struct Case {
        const char* name;
        const char* section;
        std::string list;
        std::string expected;
    } cases[] = {
        {"replaced body, blanks after it kept", "LIST", List({"Count=3", "Tag1=b"}),
         "[Head]\r\nv=1\r\n[List]\r\nCount=3\r\nTag1=b\r\n\r\n[list]\r\nLate=unseen\r\n"
         "[Empty]\r\n[Tail]\r\nt=1"},
        {"empty section filled", "Empty", List({"k=v"}),
         "[Head]\r\nv=1\r\n[List]\r\n  Count =  2 \r\n; a remark\r\n\r\nTag0=\"quoted\"\r\n"
         "loose line\r\n\r\n[list]\r\nLate=unseen\r\n[Empty]\r\nk=v\r\n[Tail]\r\nt=1"},
        {"last section, file without a final line end", "Tail", List({}),
         std::string(kSample, sizeof kSample - 6) + "\r\n"},
        {"new section at the end", "New", List({"a=1", "b=2"}),
         std::string(kSample) + "\r\n[New]\r\na=1\r\nb=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine m;
        auto host = m.HostPathOnC("WINDOWS/section.ini");
        PutFile(host, kSample);
        // data() passes the whole list, since the std::string keeps its embedded zeros.
        ASSERT_TRUE(WritePrivateProfileSectionA(c.section, c.list.data(), kIni));
        EXPECT_EQ(FileText(host), c.expected);
    }
}

TEST(ProfileSection, WrittenKeysReadBackAndBadListsChangeNothing) {
    TestMachine m;
    auto host = m.HostPathOnC("WINDOWS/section.ini");
    // " Spaced = x " reads back as "x", and the lookups below ignore the case of both section and
    // key ("s", "num").
    const std::string list = List({"Tag0=Alpha", " Spaced = x ", "Num=-5"});
    ASSERT_TRUE(WritePrivateProfileSectionA("S", list.data(), kIni));
    char text[32];
    EXPECT_EQ(GetPrivateProfileStringA("S", "Spaced", "", text, sizeof text, kIni), 1u);
    EXPECT_STREQ(text, "x");
    EXPECT_EQ(int(GetPrivateProfileIntA("s", "num", 0, kIni)), -5);

    const std::string before = FileText(host);
    // Each bad list is rejected with ERROR_INVALID_PARAMETER. The lists hold a section header, an
    // entry with a line break, an entry starting with spaces then '[', and ";k=1=2".
    const std::string bad[] = {List({"ok=1", "[Other]"}), List({"line\r\nbreak=1"}),
                               List({"ok=1", " [k=1"}), List({";k=1=2"})};
    for (const std::string& b : bad) {
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileSectionA("S", b.data(), kIni));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
    // A section name with ']' and a null list fail too, and the file must be byte for byte as
    // before.
    EXPECT_FALSE(WritePrivateProfileSectionA("S]", list.data(), kIni));
    EXPECT_FALSE(WritePrivateProfileSectionA("S", nullptr, kIni));
    EXPECT_EQ(FileText(host), before);

    auto readOnly = m.HostPathOnC("WINDOWS/readonly.ini");
    PutFile(readOnly, "[S]\r\nk=1\r\n");
    // A read-only host file makes the write fail with ERROR_ACCESS_DENIED.
    chmod(readOnly.c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileSectionA("S", list.data(), "C:\\WINDOWS\\readonly.ini"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

}  // namespace
