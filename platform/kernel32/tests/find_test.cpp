/*
 * Checks directory searches through FindFirstFileA, FindNextFileA and FindClose over
 * C:\WINDOWS\VYXSM1, which Fixture fills with three files and one subfolder. Search runs a whole
 * search and joins the names with spaces, or returns the error, so each case compares a single
 * string. The other tests check the fields of a found record, that handles are refused after they
 * are closed, and that calls fail with ERROR_NOT_ENOUGH_MEMORY under CallWithoutMemory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "testing/failing_allocations.h"
#include "testing/test_machine.h"
#include "win32.h"

namespace fs = std::filesystem;
using vyx::testing::TestMachine;

namespace {

struct Fixture {
    TestMachine machine;
    Fixture() {
        fs::path dir = machine.HostPathOnC("WINDOWS/VYXSM1");
        fs::create_directories(dir / "Sub");
        // Each file holds its own name as its contents.
        for (const char* name : {"vyxsm001.nor", "VYXSM002.NOR", "readme.txt"})
            std::ofstream(dir / name) << name;
    }
};

// Every name a search hands out, or the last error when it finds nothing.
std::string Search(const char* pattern) {
    WIN32_FIND_DATAA data;
    // Filled with 0xcc so any field the call leaves unset stands out.
    std::memset(&data, 0xcc, sizeof data);
    SetLastError(0xdeadbeef);
    HANDLE h = FindFirstFileA(pattern, &data);
    // A failure is returned as "error N", so it compares in the same string as a list of names.
    if (h == INVALID_HANDLE_VALUE) return "error " + std::to_string(GetLastError());
    std::string names = data.cFileName;
    while (FindNextFileA(h, &data)) names += std::string(" ") + data.cFileName;
    // The loop stops at the first failed FindNextFileA; that failure must be ERROR_NO_MORE_FILES
    // and not some other error.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES)) << pattern;
    EXPECT_TRUE(FindClose(h));
    return names;
}

}  // namespace

// The expected strings also fix the order: "." and ".." first, then names sorted ignoring case. A
// pattern ending in a backslash matches nothing.
TEST(Find, PatternsListMatchesOrTellWhyNot) {
    Fixture f;
    struct Case {
        const char* pattern;
        std::string found;
    } cases[] = {
        {"C:\\WINDOWS\\VYXSM1\\*.nor", "vyxsm001.nor VYXSM002.NOR"},
        {"c:\\windows\\vyxsm1\\vyxsm00?.NOR", "vyxsm001.nor VYXSM002.NOR"},
        {"c:\\windows\\vyxsm1\\*", ". .. readme.txt Sub vyxsm001.nor VYXSM002.NOR"},
        {"C:\\WINDOWS\\VYXSM1\\*.*", ". .. readme.txt Sub vyxsm001.nor VYXSM002.NOR"},
        {"C:\\WINDOWS\\VYXSM1\\README.TXT", "readme.txt"},
        {"C:\\WINDOWS\\VYXSM1\\sub", "Sub"},
        {"C:\\WINDOWS\\VYXSM1\\*.xyz", "error " + std::to_string(ERROR_FILE_NOT_FOUND)},
        {"C:\\WINDOWS\\VYXSM1\\", "error " + std::to_string(ERROR_FILE_NOT_FOUND)},
        {"C:\\NoSuchDir\\*", "error " + std::to_string(ERROR_PATH_NOT_FOUND)},
        {"C:\\WINDOWS\\VYXSM1\\readme.txt\\*", "error " + std::to_string(ERROR_PATH_NOT_FOUND)},
        {"C:\\WINDOWS\\VYX|SM1\\*", "error " + std::to_string(ERROR_INVALID_NAME)},
    };
    for (const Case& c : cases) EXPECT_EQ(Search(c.pattern), c.found) << c.pattern;
    // A drive's root has no "." and "..".
    EXPECT_EQ(Search("C:\\*").rfind("Program Files", 0), 0u);
}

TEST(Find, RecordDescribesTheEntry) {
    Fixture f;
    fs::path file = f.machine.HostPathOnC("WINDOWS/VYXSM1/readme.txt");
    // 5000 bytes fits in nFileSizeLow, so nFileSizeHigh must be 0.
    std::ofstream(file, std::ios::trunc) << std::string(5000, 'x');
    auto when = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(file, when);

    // Pins the record's layout size, so a field added or changed in the header fails to compile.
    static_assert(sizeof(WIN32_FIND_DATAA) == 320);
    WIN32_FIND_DATAA data;
    std::memset(&data, 0xcc, sizeof data);
    HANDLE h = FindFirstFileA("C:\\WINDOWS\\VYXSM1\\readme.*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, DWORD(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.nFileSizeLow, 5000u);
    EXPECT_STREQ(data.cFileName, "readme.txt");
    EXPECT_STREQ(data.cAlternateFileName, "");
    // FILETIME counts 100 ns from 1601; the host's clock counts from 1970.
    auto unixTime = std::chrono::file_clock::to_sys(when).time_since_epoch();
    // The division truncates to whole 100 ns units, matching FILETIME's resolution.
    ULONGLONG expected =
        ULONGLONG(std::chrono::duration_cast<std::chrono::nanoseconds>(unixTime).count() / 100) +
        116444736000000000ull;
    ULONGLONG got =
        ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(FindClose(h));

    h = FindFirstFileA("C:\\WINDOWS\\VYXSM1\\SUB", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(data.nFileSizeLow, 0u);
    EXPECT_TRUE(FindClose(h));
}

TEST(Find, HandlesAreCheckedAndClosedOnce) {
    Fixture f;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA("C:\\WINDOWS\\VYXSM1\\*.txt", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(FindNextFileA(h, &data));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    // After FindClose the same handle must be refused exactly like an invalid or null one, so a
    // second close does nothing.
    for (HANDLE bad : {h, INVALID_HANDLE_VALUE, HANDLE(nullptr)}) {
        SetLastError(0xdeadbeef);
        EXPECT_FALSE(FindNextFileA(bad, &data));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        SetLastError(0xdeadbeef);
        EXPECT_FALSE(FindClose(bad));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    }
}

// Memory running out is each function's documented failure.
TEST(Find, RunningOutOfMemoryFailsCleanly) {
    Fixture f;
    WIN32_FIND_DATAA data;
    auto find = vyx::testing::CallWithoutMemory(
        [&] { return FindFirstFileA("C:\\WINDOWS\\VYXSM1\\*.txt", &data); });
    EXPECT_EQ(find.result, INVALID_HANDLE_VALUE);
    EXPECT_EQ(find.error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    auto attributes = vyx::testing::CallWithoutMemory(
        [] { return GetFileAttributesA("C:\\WINDOWS\\VYXSM1"); });
    EXPECT_EQ(attributes.result, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(attributes.error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    auto mutex = vyx::testing::CallWithoutMemory(
        [] { return CreateMutexA(nullptr, FALSE, "NoMemory"); });
    EXPECT_EQ(mutex.result, nullptr);
    EXPECT_EQ(mutex.error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    // After the failed calls a normal search still succeeds, so running out of memory left
    // searching usable.
    HANDLE h = FindFirstFileA("C:\\WINDOWS\\VYXSM1\\*.txt", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FindClose(h);
}
