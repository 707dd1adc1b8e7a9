/*
 * Puts registry faults into the machine's SQLite store as triggers that abort matching writes, so
 * every process using that store meets them. Each fault is created through Run, which first makes
 * sure the store exists and then executes one CREATE TRIGGER statement. Names are compared
 * upper-cased: RefuseKey checks upper(name) on rows inserted into keys, and RefuseValue checks the
 * fold column of rows inserted into or updated in vals.
 */
#include "registry_faults.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "win32.h"

namespace magnivue::testing {
namespace {

// Trigger names and folded names are plain letters here; nothing to quote.
void Run(const std::filesystem::path& root, const std::string& sql) {
    // The registry is made on its first use.
    HKEY key = nullptr;
    // Opening a key through the registry API makes sure the store file exists before SQLite opens
    // it. A failed ASSERT returns from Run without changing the store.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((root / "registry.db").c_str(), &db), SQLITE_OK);
    // If another process holds the database lock, the statement waits up to 10 seconds instead of
    // failing at once.
    sqlite3_busy_timeout(db, 10000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void RefuseKey(const std::filesystem::path& root, const std::string& name) {
    Run(root, "CREATE TRIGGER refuse_key BEFORE INSERT ON keys WHEN upper(NEW.name) = '" +
                  Upper(name) + "' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
}

void RefuseValue(const std::filesystem::path& root, const std::string& name) {
    // One trigger for INSERT and one for UPDATE, so neither a new value nor an overwrite of an
    // existing one gets through.
    for (const char* when : {"INSERT", "UPDATE"})
        Run(root, std::string("CREATE TRIGGER refuse_value_") + when + " BEFORE " + when +
                      " ON vals WHEN NEW.fold = '" + Upper(name) +
                      "' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
}

}  // namespace magnivue::testing
