/*
 * Checks how the machine maps host files under C: to Windows attributes, and how CopyFileA and
 * DeleteFileA act on them. Fixture builds a fresh TestMachine and writes files whose host
 * permissions cover each attribute case, and it makes one folder read-only. Its destructor gives
 * that folder back its write permission before the machine member is destroyed. Tests that change
 * files build a new Fixture for each case, so every case starts from the same files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "testing/host_files.h"
#include "testing/test_machine.h"
#include "win32.h"

namespace fs = std::filesystem;
using vyx::testing::ReadHostFile;
using vyx::testing::TestMachine;

namespace {

// Creates any missing parent folders, writes the text, then applies perms; the default 0644 maps
// to a normal file.
void Write(const fs::path& p, const std::string& text, fs::perms perms = fs::perms(0644)) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, before a read-only mode is
    // applied, so the write itself is never blocked.
    std::ofstream(p) << text;
    fs::permissions(p, perms);
}

// C:\WINDOWS with files of each kind the attribute mapping knows.
struct Fixture {
    TestMachine machine;
    Fixture() {
        Write(machine.HostPathOnC("WINDOWS/Plain.ini"), "plain");
        Write(machine.HostPathOnC("WINDOWS/tool.exe"), "tool", fs::perms(0755));
        Write(machine.HostPathOnC("WINDOWS/locked.ini"), "locked", fs::perms(0444));
        fs::create_directories(machine.HostPathOnC("WINDOWS/Kept"));
        fs::permissions(machine.HostPathOnC("WINDOWS/Kept"), fs::perms(0555));
    }
    ~Fixture() { fs::permissions(machine.HostPathOnC("WINDOWS/Kept"), fs::perms(0755)); }
};

}  // namespace

// From the table: 0644 maps to NORMAL, 0755 to ARCHIVE, 0444 to READONLY, and a 0555 folder to
// DIRECTORY|READONLY. A missing last part gives FILE_NOT_FOUND; a missing folder, a file used as a
// folder, or an unknown drive gives PATH_NOT_FOUND.
TEST(Files, GetFileAttributesMapsHostFilesAndPathErrors) {
    Fixture f;
    struct Case {
        const char* path;
        DWORD attributes;
        DWORD error;  // expected last error when the call fails
    } cases[] = {
        {"C:\\windows\\PLAIN.INI", FILE_ATTRIBUTE_NORMAL, 0},
        {"C:\\WINDOWS\\tool.exe", FILE_ATTRIBUTE_ARCHIVE, 0},
        {"C:\\WINDOWS\\locked.ini", FILE_ATTRIBUTE_READONLY, 0},
        {"c:/windows/kept", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY, 0},
        {"C:\\WINDOWS", FILE_ATTRIBUTE_DIRECTORY, 0},
        {"C:\\", FILE_ATTRIBUTE_DIRECTORY, 0},
        {"C:\\WINDOWS\\missing.ini", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {"C:\\NoSuchDir\\x.ini", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {"C:\\WINDOWS\\Plain.ini\\x", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {"Q:\\x.ini", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {"C:\\WINDOWS\\a|b.ini", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
        {"C:\\WINDOWS\\*.ini", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
        {"", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
        {nullptr, INVALID_FILE_ATTRIBUTES, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SetLastError(0xdeadbeef);
        EXPECT_EQ(GetFileAttributesA(c.path), c.attributes) << (c.path ? c.path : "(null)");
        EXPECT_EQ(GetLastError(), c.error ? c.error : 0xdeadbeef) << (c.path ? c.path : "(null)");
    }
    SetLastError(0xdeadbeef);
    // "C:\" plus MAX_PATH characters is longer than MAX_PATH, so the call reports the length error
    // rather than a missing file.
    std::string tooLong = "C:\\" + std::string(MAX_PATH, 'a');
    EXPECT_EQ(GetFileAttributesA(tooLong.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILENAME_EXCED_RANGE));
}

// When targetOnDisk is null, only the result and the error are checked.
TEST(Files, CopyFileReplacesWholeFilesAndKeepsTheTargetsSpelling) {
    struct Case {
        const char* from;
        const char* to;
        BOOL failIfExists;
        BOOL result;
        DWORD error;
        const char* targetOnDisk;  // host path below C: and the text it must hold
        const char* targetText;
    } cases[] = {
        // A new name keeps the case given; an existing one in another case is overwritten.
        {"c:\\windows\\plain.ini", "C:\\WINDOWS\\NewCopy.INI", TRUE, TRUE, 0, "WINDOWS/NewCopy.INI",
         "plain"},
        {"C:\\WINDOWS\\Plain.ini", "c:\\windows\\TOOL.EXE", FALSE, TRUE, 0, "WINDOWS/tool.exe",
         "plain"},
        {"C:\\WINDOWS\\Plain.ini", "C:\\WINDOWS\\TOOL.EXE", TRUE, FALSE, ERROR_FILE_EXISTS,
         "WINDOWS/tool.exe", "tool"},
        {"C:\\WINDOWS\\Plain.ini", "C:\\WINDOWS\\locked.ini", FALSE, FALSE, ERROR_ACCESS_DENIED,
         "WINDOWS/locked.ini", "locked"},
        {"C:\\WINDOWS\\Plain.ini", "C:\\WINDOWS\\Kept", FALSE, FALSE, ERROR_ACCESS_DENIED, nullptr,
         nullptr},
        {"C:\\WINDOWS\\missing.ini", "C:\\WINDOWS\\x.ini", FALSE, FALSE, ERROR_FILE_NOT_FOUND,
         nullptr, nullptr},
        {"C:\\WINDOWS\\Kept", "C:\\WINDOWS\\x.ini", FALSE, FALSE, ERROR_ACCESS_DENIED, nullptr,
         nullptr},
        {"C:\\NoSuchDir\\a.ini", "C:\\WINDOWS\\x.ini", FALSE, FALSE, ERROR_PATH_NOT_FOUND, nullptr,
         nullptr},
        {"C:\\WINDOWS\\Plain.ini", "C:\\NoSuchDir\\x.ini", FALSE, FALSE, ERROR_PATH_NOT_FOUND,
         nullptr, nullptr},
        {"C:\\WINDOWS\\Plain.ini", "C:\\WINDOWS\\x?.ini", FALSE, FALSE, ERROR_INVALID_NAME, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case, so a copy made by one case cannot affect the next.
        Fixture f;
        SetLastError(0xdeadbeef);
        EXPECT_EQ(CopyFileA(c.from, c.to, c.failIfExists), c.result) << c.from << " -> " << c.to;
        EXPECT_EQ(GetLastError(), c.error ? c.error : 0xdeadbeef) << c.from << " -> " << c.to;
        if (c.targetOnDisk) {
            EXPECT_EQ(ReadHostFile(f.machine.HostPathOnC(c.targetOnDisk)), c.targetText) << c.to;
        }
        // Nothing else appears in the folder: no second spelling, no leftover copy.
        size_t entries = 0;
        // NewCopy.INI is left out of the count, so the count is the same whether or not this case
        // created it.
        for (const auto& e : fs::directory_iterator(f.machine.HostPathOnC("WINDOWS")))
            entries += e.path().filename() != "NewCopy.INI";
        EXPECT_EQ(entries, 7u) << c.to;  // SYSTEM, TEMP, Desktop and the fixture's four
    }
}

TEST(Files, CopyFileKeepsTimeAndAttributes) {
    Fixture f;
    fs::path from = f.machine.HostPathOnC("WINDOWS/locked.ini");
    // Backdated by 48 hours, so a copy stamped with the current time would show up as a mismatch.
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(from, old);
    ASSERT_TRUE(CopyFileA("C:\\WINDOWS\\locked.ini", "C:\\WINDOWS\\copy.ini", TRUE));
    EXPECT_EQ(fs::last_write_time(f.machine.HostPathOnC("WINDOWS/copy.ini")), old);
    // The host permission 0444 is carried over to the copy, so it also reads as READONLY.
    EXPECT_EQ(GetFileAttributesA("C:\\WINDOWS\\copy.ini"), DWORD(FILE_ATTRIBUTE_READONLY));
}

// hostGoneOrKept names the host file to inspect afterwards and gone says whether it must be
// missing; a null name skips the check.
TEST(Files, DeleteFileRemovesOnlyWritablePlainFiles) {
    struct Case {
        const char* path;
        BOOL result;
        DWORD error;
        const char* hostGoneOrKept;
        bool gone;
    } cases[] = {
        {"c:\\windows\\PLAIN.ini", TRUE, 0, "WINDOWS/Plain.ini", true},
        {"C:\\WINDOWS\\locked.ini", FALSE, ERROR_ACCESS_DENIED, "WINDOWS/locked.ini", false},
        {"C:\\WINDOWS\\Kept", FALSE, ERROR_ACCESS_DENIED, "WINDOWS/Kept", false},
        {"C:\\WINDOWS\\missing.ini", FALSE, ERROR_FILE_NOT_FOUND, nullptr, false},
        {"C:\\NoSuchDir\\x.ini", FALSE, ERROR_PATH_NOT_FOUND, nullptr, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        SetLastError(0xdeadbeef);
        EXPECT_EQ(DeleteFileA(c.path), c.result) << c.path;
        EXPECT_EQ(GetLastError(), c.error ? c.error : 0xdeadbeef) << c.path;
        if (c.hostGoneOrKept) {
            EXPECT_EQ(fs::exists(f.machine.HostPathOnC(c.hostGoneOrKept)), !c.gone) << c.path;
        }
    }
}
