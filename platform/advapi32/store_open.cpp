// Opening the registry database: creation with its seed, recognising a file
// that is not ours, and the one connection each process keeps.
#include <pthread.h>
#include <sqlite3.h>

#include <cstdlib>
#include <mutex>

#include "registry_text.h"
#include "store.h"

namespace vyx::advapi32 {
namespace {

namespace fs = std::filesystem;

// Marks a database as this registry's, and the layout of its tables.
constexpr int kApplicationId = 0x56595852;
// Checked together with kApplicationId by Inspect. A file with the right id but another
// user_version counts as foreign.
constexpr int kSchemaVersion = 1;
// How long a connection waits on another process's lock before a statement fails as busy.
constexpr int kBusyTimeoutMs = 30000;

constexpr const char* kSchema = R"(
PRAGMA application_id = 1448695890;
PRAGMA user_version = 1;
CREATE TABLE keys(
  id INTEGER PRIMARY KEY,
  parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  path TEXT NOT NULL UNIQUE);
CREATE INDEX keys_by_parent ON keys(parent, path);
CREATE TABLE vals(
  key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
  fold TEXT NOT NULL,
  name TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  PRIMARY KEY(key, fold)) WITHOUT ROWID;
INSERT INTO keys VALUES(1, NULL, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE');
INSERT INTO keys VALUES(2, NULL, 'HKEY_CURRENT_USER', 'HKEY_CURRENT_USER');
INSERT INTO keys VALUES(3, 1, 'SOFTWARE', 'HKEY_LOCAL_MACHINE\SOFTWARE');
INSERT INTO keys VALUES(4, 3, 'Classes', 'HKEY_LOCAL_MACHINE\SOFTWARE\CLASSES');
)";
static_assert(kApplicationId == 1448695890, "the schema text repeats the id");

// Indexed by Store::Stmt, so the order must match the enum; Prepare asserts only the count. The
// parameters ?1, ?2 and so on are bound by position through the Use wrapper's index argument.
constexpr const char* kStatements[] = {
    "SELECT id FROM keys WHERE path = ?1",
    "SELECT 1 FROM keys WHERE id = ?1",
    "INSERT INTO keys(parent, name, path) VALUES(?1, ?2, ?3) ON CONFLICT(path) DO NOTHING",
    "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1",
    "DELETE FROM keys WHERE path = ?1 OR (path > ?2 AND path < ?3)",
    // One lookup answers both "which value" and "is the key still there".
    "SELECT v.type, v.data FROM keys k LEFT JOIN vals v ON v.key = k.id AND v.fold = ?2 "
    "WHERE k.id = ?1",
    "INSERT INTO vals(key, fold, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data",
    "DELETE FROM vals WHERE key = ?1 AND fold = ?2",
    "SELECT name FROM keys WHERE parent = ?1 ORDER BY path LIMIT 1 OFFSET ?2",
    "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY fold LIMIT 1 OFFSET ?2",
    "SELECT count(*), coalesce(max(length(CAST(name AS BLOB))), 0) FROM keys WHERE parent = ?1",
    "SELECT count(*), coalesce(max(length(CAST(name AS BLOB))), 0), "
    "coalesce(max(length(data)), 0) FROM vals WHERE key = ?1",
    "SELECT id, name FROM keys WHERE parent = ?1 ORDER BY path",
    "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY fold",
};

enum class Shape { Empty, Ours, Foreign };

// Sorts the file into three shapes. It is Empty with no schema objects and no application id, and
// Ours when both id and version match. Anything else is Foreign, for example a database with
// tables but id 0, or our id with user_version 2. A file that is not SQLite at all fails here, the
// error is returned and shape stays unset.
int Inspect(sqlite3* db, Shape& shape) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT (SELECT count(*) FROM sqlite_master), "
                                "(SELECT application_id FROM pragma_application_id), "
                                "(SELECT user_version FROM pragma_user_version)",
                                -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        int64_t objects = sqlite3_column_int64(stmt, 0);
        int appId = sqlite3_column_int(stmt, 1), version = sqlite3_column_int(stmt, 2);
        if (objects == 0 && appId == 0)
            shape = Shape::Empty;
        else if (appId == kApplicationId && version == kSchemaVersion)
            shape = Shape::Ours;
        else
            shape = Shape::Foreign;
        // SQLITE_ROW is turned into SQLITE_OK so callers test a single success code.
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

}  // namespace

Store::Store(sqlite3* db, std::string file, const machine::Description& description)
    : db_(db),
      file_(std::move(file)),
      codePage_(description.codePage),
      ntFamily_(description.os.IsNtFamily()) {}

Store::~Store() {
    // Statements are finalized before the connection closes; a slot that was never prepared is
    // null, and finalizing null does nothing.
    for (sqlite3_stmt* stmt : stmts_) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

std::unique_ptr<Store> Store::Open(const machine::Machine& machine, LONG& code,
                                   std::string& message) {
    std::string file = machine.RegistryFile().string();
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The Store takes the handle before rc is checked, so a failed open still closes it when the
    // returned-null path drops the unique_ptr.
    std::unique_ptr<Store> store(new Store(db, file, machine.Desc()));
    if (rc != SQLITE_OK) {
        code = ERROR_CANTOPEN;
        message = file + ": cannot open the registry: " + sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Extended codes let ErrorFromSqlite see a foreign-key failure as distinct from other
    // constraint errors.
    sqlite3_extended_result_codes(db, 1);
    code = store->Initialise(machine, message);
    if (code != ERROR_SUCCESS) return nullptr;
    return store;
}

LONG Store::Initialise(const machine::Machine& machine, std::string& message) {
    Shape shape;
    int rc = Inspect(db_, shape);
    if (rc == SQLITE_OK && shape == Shape::Empty) {
        // Journal mode is set before the first write, so the file is born in WAL.
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (LONG e = CreateSchema(machine, message)) return e;
        // The file is inspected again because CreateSchema also returns success when another
        // process created the registry first, or when its own inspection failed.
        rc = Inspect(db_, shape);
    }
    if (rc != SQLITE_OK) {
        message = file_ + ": not a registry database (" + sqlite3_errmsg(db_) + ")";
        return ErrorFromSqlite(rc, ERROR_CANTREAD);
    }
    // A foreign file is reported and left exactly as found.
    if (shape != Shape::Ours) {
        message = file_ + ": not a registry database of this system (unknown schema)";
        return ERROR_REGISTRY_CORRUPT;
    }
    // These are per-connection settings, so every process sets them. foreign_keys must be on for
    // the cascades and for the key-deleted errors.
    Exec("PRAGMA synchronous = NORMAL");
    Exec("PRAGMA foreign_keys = ON");
    // Statements already prepared by CreateSchema are skipped by Prepare's null check.
    return Prepare(message);
}

// Two processes may create the registry at once: the write lock taken by
// BEGIN IMMEDIATE lets one of them in, and the other finds it made.
LONG Store::CreateSchema(const machine::Machine& machine, std::string& message) {
    return Transaction([&]() -> LONG {
        Shape shape;
        int rc = Inspect(db_, shape);
        // The emptiness check is repeated under the write lock; a process that loses the race
        // finds the schema made and returns without writing.
        if (rc != SQLITE_OK || shape != Shape::Empty) return ERROR_SUCCESS;
        if (LONG e = Exec(kSchema)) {
            message = file_ + ": cannot create the registry: " + sqlite3_errmsg(db_);
            return e;
        }
        // The import goes through this Store's own methods, which need the statements before the
        // schema is committed.
        if (LONG e = Prepare(message)) return e;
        fs::path seed = machine.SeedRegistryFile();
        std::string text;
        std::error_code ec;
        // A missing seed is not an error. If existence cannot be determined, reading is tried and
        // its failure reported.
        if (!fs::exists(seed, ec) && !ec) return ERROR_SUCCESS;
        if (!machine::ReadWholeFile(seed, text)) {
            message = "cannot read " + seed.string();
            return ERROR_BADDB;
        }
        LONG e = ImportInto(*this, text, seed.string(), message);
        // Any failure here makes Transaction roll back the schema together with the partial
        // import.
        return e == ERROR_INVALID_DATA ? ERROR_BADDB : e;
    });
}

LONG Store::Prepare(std::string& message) {
    static_assert(std::size(kStatements) == kStmtCount);
    for (int i = 0; i < kStmtCount; ++i) {
        if (stmts_[i]) continue;
        // SQLITE_PREPARE_PERSISTENT marks these statements as long-lived, since they are reused
        // for the life of the connection. A failure means the tables lack what the statements
        // expect.
        int rc = sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i],
                                    nullptr);
        if (rc != SQLITE_OK) {
            message =
                file_ + ": not a registry database of this system (" + sqlite3_errmsg(db_) + ")";
            return ERROR_REGISTRY_CORRUPT;
        }
    }
    return ERROR_SUCCESS;
}

namespace {

struct ProcessStore {
    std::mutex mutex;
    std::unique_ptr<Store> store;
    // Set in a child of fork: the connection it inherited is its parent's.
    bool inherited = false;
    // A child must not touch or close its parent's connection, so that one is
    // set aside for good.
    std::vector<std::unique_ptr<Store>> parents;

    // An inherited store is moved to parents and never destroyed, so its destructor never
    // finalizes or closes the parent's connection. A store this process opened itself is closed
    // normally.
    void Drop() {
        if (store && inherited) parents.push_back(std::move(store));
        store.reset();
        inherited = false;
    }
};

ProcessStore& TheProcessStore() {
    // Allocated once and never deleted, so the fork and exit handlers can still reach it during
    // process exit.
    static ProcessStore* process = [] {
        auto* p = new ProcessStore;
        // After the machine changes, the next WithStore opens the new machine's registry.
        machine::OnMachineChange([p] {
            std::lock_guard<std::mutex> guard(p->mutex);
            p->Drop();
        });
        // Runs in the child after fork and only sets a flag; the child's next WithStore then drops
        // the inherited store and opens its own.
        pthread_atfork(nullptr, nullptr, [] { TheProcessStore().inherited = true; });
        // Closing folds the write-ahead log back into the database, so a
        // machine at rest keeps its registry in one file.
        std::atexit([] {
            ProcessStore& self = TheProcessStore();
            std::lock_guard<std::mutex> guard(self.mutex);
            self.Drop();
        });
        return p;
    }();
    return *process;
}

}  // namespace

LONG WithStore(const std::function<LONG(Store&)>& work, std::string* message) {
    ProcessStore& p = TheProcessStore();
    // The mutex is held while work runs, so all registry access in the process is serialised.
    // Because std::mutex is not recursive, work must not call WithStore again on the same thread.
    std::lock_guard<std::mutex> guard(p.mutex);
    if (p.inherited) p.Drop();
    if (!p.store) {
        LONG code = ERROR_SUCCESS;
        std::string why;
        p.store = Store::Open(machine::Current(), code, why);
        // A failed open leaves store null, so the next call tries again.
        if (!p.store) {
            if (message) *message = why;
            return code;
        }
    }
    return work(*p.store);
}

}  // namespace vyx::advapi32
