// The store shared by the processes of a machine: concurrent writers, a
// writer killed midway, a damaged database, creation with its seed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "advapi32/registry_text.h"
#include "machine/machine.h"
#include "testing/host_files.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::ReadHostFile;
using vyx::testing::TestMachine;

namespace {

// Runs `body` in `count` forked processes that start together; returns how
// many of them exited with status 0.
int RunProcesses(int count, const std::function<bool(int)>& body) {
    // Start gate: children block reading it until every write end is closed, so they all start
    // together.
    int gate[2];
    // A failed pipe counts as no process succeeding.
    if (pipe(gate) != 0) return 0;
    std::vector<pid_t> children;
    for (int k = 0; k < count; ++k) {
        pid_t pid = fork();
        if (pid == 0) {
            // The child closes its own copy of the write end; otherwise read would never see end
            // of file and the child would wait forever.
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) > 0) {
            }
            // _exit skips the atexit handlers and static destructors the child inherited, so only
            // body's result decides the exit status.
            _exit(body(k) ? 0 : 1);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    // Closed only after every fork, so no child starts before the last one exists.
    close(gate[1]);  // opens the gate: every child's read ends
    int ok = 0;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child counts only if it exited normally with status 0; a signal or a nonzero exit does
        // not count.
        ok += WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

// The length includes the terminating zero, so the value is stored with it.
bool SetText(HKEY key, const std::string& name, const std::string& text) {
    return RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          DWORD(text.size() + 1)) == ERROR_SUCCESS;
}

std::string GetText(HKEY key, const std::string& name) {
    char buffer[256] = {};
    // The buffer starts zeroed and size leaves out its last byte, so the text is terminated even
    // if the stored value lacks a zero; a failed query or a non-REG_SZ type yields "<missing>".
    DWORD size = sizeof buffer - 1, type = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                         &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return "<missing>";
    return buffer;
}

HKEY CreateKey(const char* path) {
    HKEY key = nullptr;
    // Creates the key or opens it if it exists; returns nullptr on any failure.
    return RegCreateKeyA(HKEY_LOCAL_MACHINE, path, &key) == ERROR_SUCCESS ? key : nullptr;
}

// Runs SQLite's integrity check on a read-only connection and returns its first row, "ok" for a
// sound file, or "cannot open".
std::string IntegrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    // Called even after a failed open, because SQLite may still return a connection that must be
    // released; a null pointer is a no-op.
    sqlite3_close(db);
    return result;
}

}  // namespace

TEST(Store, ConcurrentWritersFromManyProcesses) {
    TestMachine machine;
    constexpr int kProcesses = 4, kRounds = 150;
    // Each of 4 children runs 150 rounds. Every round reopens the shared key, overwrites "Shared",
    // adds one unique value and records its round number in Last<k>.
    int ok = RunProcesses(kProcesses, [](int k) {
        for (int i = 0; i < kRounds; ++i) {
            HKEY key = CreateKey("Software\\Stress\\Shared");  // every process creates it
            if (!key) return false;
            std::string mine = "P" + std::to_string(k) + "-" + std::to_string(i);
            bool good = SetText(key, "Shared", mine) && SetText(key, mine, mine) &&
                        RegSetValueExA(key, ("Last" + std::to_string(k)).c_str(), 0, REG_DWORD,
                                       reinterpret_cast<const BYTE*>(&i), 4) == ERROR_SUCCESS;
            RegCloseKey(key);
            if (!good) return false;
        }
        return true;
    });
    ASSERT_EQ(ok, kProcesses);

    HKEY key = CreateKey("Software\\Stress\\Shared");
    ASSERT_NE(key, nullptr);
    // "Shared" holds whichever write came last, so only its form is checked.
    EXPECT_TRUE(std::regex_match(GetText(key, "Shared"), std::regex("P[0-3]-[0-9]+")));
    for (int k = 0; k < kProcesses; ++k) {
        for (int i = 0; i < kRounds; ++i) {
            std::string name = "P" + std::to_string(k) + "-" + std::to_string(i);
            // All 600 unique values must survive the concurrent writes.
            ASSERT_EQ(GetText(key, name), name);
        }
        DWORD last = 0, size = 4;
        ASSERT_EQ(RegQueryValueExA(key, ("Last" + std::to_string(k)).c_str(), nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(&last), &size),
                  ERROR_SUCCESS);
        // Each process's counter ends at its last round, 149.
        EXPECT_EQ(last, DWORD(kRounds - 1));
    }
    // Starts non-zero, so a call that leaves it untouched fails the check; the concurrent creates
    // must not have made sub-keys.
    DWORD subKeys = 1;
    ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
    RegCloseKey(key);
    EXPECT_EQ(IntegrityOf(machine.Root() / "registry.db"), "ok");
}

TEST(Store, KilledWriterLosesNothingItHadWritten) {
    TestMachine machine;
    HKEY key = CreateKey("Software\\Killed");
    ASSERT_NE(key, nullptr);
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    // The child writes through the handle the parent opened before fork.
    pid_t pid = fork();
    if (pid == 0) {
        close(acks[0]);
        for (int i = 0;; ++i) {
            // A value is acknowledged only after SetText reports success, so every ack marks a
            // write the store said was done.
            if (!SetText(key, "V" + std::to_string(i), std::to_string(i))) _exit(1);
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent closes its write end, so once the killed child's end is gone the drain below
    // reaches end of file.
    close(acks[1]);
    std::vector<int> written;
    int i;
    while (written.size() < 300 && read(acks[0], &i, sizeof i) == sizeof i) written.push_back(i);
    // SIGKILL gives the child no chance to finish the write in progress or clean up.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (read(acks[0], &i, sizeof i) == sizeof i) written.push_back(i);
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(written.size(), 300u);

    // Every acknowledged value must read back intact, including the acks drained after the kill.
    for (int n : written) ASSERT_EQ(GetText(key, "V" + std::to_string(n)), std::to_string(n));
    // The store must still accept writes after a writer died while using it.
    EXPECT_TRUE(SetText(key, "After", "still writable"));
    EXPECT_EQ(GetText(key, "After"), "still writable");
    RegCloseKey(key);
    EXPECT_EQ(IntegrityOf(machine.Root() / "registry.db"), "ok");
}

TEST(Store, DamagedDatabaseIsReportedAndLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        LONG result;
    } cases[] = {
        {"not a database",
         [](const std::filesystem::path& file) {
             // Over 5000 bytes of plain text, which SQLite cannot open as a database.
             std::ofstream(file) << "these are not the pages of a database\n"
                                 << std::string(5000, 'x');
         },
         ERROR_BADDB},
        {"a database of something else",
         [](const std::filesystem::path& file) {
             // A valid SQLite database whose only table is unrelated, so it opens but holds no
             // registry.
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('hi')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         ERROR_REGISTRY_CORRUPT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own machine; the file is replaced after the machine exists and before
        // any registry call.
        TestMachine machine;
        auto file = machine.Root() / "registry.db";
        c.make(file);
        // Snapshot of the bytes, compared at the end to show that no call rewrote the file.
        std::string before = ReadHostFile(file);
        HKEY key = nullptr;
        // Open, create and export all return the same code for the case, and the export message
        // names the file's path.
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), c.result);
        EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "Software\\New", &key), c.result);
        std::string text, message;
        EXPECT_EQ(vyx::advapi32::ExportRegText(text, message), c.result);
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_EQ(ReadHostFile(file), before);
    }
}

TEST(Store, SeedIsImportedOnceByTheFirstOfRacingProcesses) {
    TestMachine machine(DescriptionBuilder().SeedRegistry(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Seeded]\n\"v\"=\"seed\"\n"));
    constexpr int kProcesses = 4;
    int ok = RunProcesses(kProcesses, [](int k) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Seeded", 0, KEY_ALL_ACCESS, &key))
            return false;
        // Each child overwrites the seeded v; if a later process imported the seed again, v would
        // be back to "seed".
        bool good = SetText(key, "v", "child") && SetText(key, "c" + std::to_string(k), "x");
        RegCloseKey(key);
        return good;
    });
    ASSERT_EQ(ok, kProcesses);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Seeded", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(GetText(key, "v"), "child") << "a later import undid a child's write";
    for (int k = 0; k < kProcesses; ++k) EXPECT_EQ(GetText(key, "c" + std::to_string(k)), "x");
    RegCloseKey(key);
}

TEST(Store, DamagedSeedLeavesNoRegistryAndSaysWhere) {
    TestMachine machine(DescriptionBuilder().SeedRegistry(
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\A]\n\"v\"=dword:1\n[HKEY_NOWHERE\\B]\n"));
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), ERROR_BADDB);
    std::string text, message;
    EXPECT_EQ(vyx::advapi32::ExportRegText(text, message), ERROR_BADDB);
    EXPECT_NE(message.find("seed.reg:4:"), std::string::npos) << message;
    // Once the seed is mended the registry is made from it.
    std::ofstream(machine.Root() / "seed.reg") << "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\A]\n";
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\A", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST(Store, EachMachineHasItsOwnRegistry) {
    TestMachine first;
    HKEY key = CreateKey("Software\\First");
    ASSERT_TRUE(SetText(key, "v", "one"));
    {
        TestMachine second;
        // A handle from the first machine is not valid while the second one is current.
        EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, nullptr),
                  ERROR_INVALID_HANDLE)
            << "handles belong to the machine they were opened on";
        HKEY other = nullptr;
        // The second machine's registry does not see the first machine's keys.
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\First", 0, KEY_READ, &other),
                  ERROR_FILE_NOT_FOUND);
    }
    // Reattaches the process to the first machine by its root; the data written before the second
    // machine existed is still there.
    ASSERT_TRUE(vyx::machine::Attach(first.Root()).machine);
    key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\First", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(GetText(key, "v"), "one");
    RegCloseKey(key);
}
