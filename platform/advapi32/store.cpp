/*
 * Implements the registry's storage operations on one SQLite connection. Each method borrows one
 * of the statements prepared when the store opens, through the local Use wrapper, which binds
 * parameters, steps the statement and resets it when the scope ends so the next call can reuse it.
 * Keys are rows found by their folded full path, and values are rows keyed by key id and folded
 * name. When a lookup below a key finds nothing, MissingOrDeleted tells a missing entry apart from
 * a key deleted since it was opened. Multi-step work runs inside Transaction, and value writes and
 * deletions report through Changed so the change notice follows the commit.
 */
#include "store.h"

#include <sqlite3.h>

#include "registry_changes.h"

namespace vyx::advapi32 {
namespace {

// One use of a prepared statement: bound, stepped, then reset for the next.
class Use {
  public:
    explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // Resetting on destruction makes the shared statement reusable by the next Use. Clearing the
    // bindings drops the SQLITE_STATIC pointers, which point into buffers owned by the caller.
    ~Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Use& Int(int i, int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Use& Text(int i, std::string_view v) {
        // SQLITE_STATIC means SQLite does not copy v, so the viewed text must stay alive until the
        // statement has been stepped and reset.
        sqlite3_bind_text(stmt_, i, v.data(), int(v.size()), SQLITE_STATIC);
        return *this;
    }
    Use& Blob(int i, const void* data, size_t size) {
        // A zero-length blob still binds as a blob, never as NULL.
        if (size == 0)
            sqlite3_bind_zeroblob(stmt_, i, 0);
        else
            sqlite3_bind_blob(stmt_, i, data, int(size), SQLITE_STATIC);
        return *this;
    }
    int Step() { return sqlite3_step(stmt_); }
    int64_t ColumnInt(int i) { return sqlite3_column_int64(stmt_, i); }
    bool IsNull(int i) { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    // sqlite3_column_blob gives a null pointer for a zero-length value, which becomes an empty
    // string here. The bytes are copied out before the next step or reset can invalidate them.
    std::string ColumnBytes(int i) {
        const void* p = sqlite3_column_blob(stmt_, i);
        int n = sqlite3_column_bytes(stmt_, i);
        return p ? std::string(static_cast<const char*>(p), size_t(n)) : std::string();
    }

  private:
    sqlite3_stmt* stmt_;
};

}  // namespace

// Extended result codes are switched on when the store opens, so rc & 0xff recovers the primary
// code. Only a foreign-key failure is told apart, such as an insert under a key row that has been
// deleted, and it becomes ERROR_KEY_DELETED. Other constraint failures get the fallback.
LONG ErrorFromSqlite(int rc, LONG fallback) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return ERROR_SUCCESS;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return ERROR_BADDB;
        case SQLITE_CONSTRAINT:
            return rc == SQLITE_CONSTRAINT_FOREIGNKEY ? ERROR_KEY_DELETED : fallback;
        case SQLITE_NOMEM:
            return ERROR_OUTOFMEMORY;
        default:
            return fallback;
    }
}

// Only the local-machine id gets the local-machine name; any other id is paired with the
// current-user name.
KeyRef Store::Root(KeyId root) const {
    return {root, root == kLocalMachineId ? kLocalMachineName : kCurrentUserName};
}

// Keys are looked up by their full folded path, which the schema keeps unique. No row gives
// ERROR_FILE_NOT_FOUND, and id is written only on success.
LONG Store::FindPath(const std::string& path, KeyId& id) {
    Use find(stmts_[kFindKey]);
    int rc = find.Text(1, path).Step();
    if (rc == SQLITE_ROW) {
        id = find.ColumnInt(0);
        return ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : ErrorFromSqlite(rc, ERROR_CANTREAD);
}

// A lookup below `key` found nothing: either the thing is missing or the key
// itself has been deleted since it was opened.
LONG Store::MissingOrDeleted(const KeyRef& key, LONG missing) {
    Use exists(stmts_[kKeyExists]);
    int rc = exists.Int(1, key.id).Step();
    // Callers pass ERROR_SUCCESS as missing to turn this into a plain existence check that fits
    // the if (LONG e = ...) pattern.
    if (rc == SQLITE_ROW) return missing;
    return rc == SQLITE_DONE ? ERROR_KEY_DELETED : ErrorFromSqlite(rc, ERROR_CANTREAD);
}

// With names, only the child's path is looked up. DeleteKey removes every row under a deleted
// key's path, so a child of a deleted base is simply not found. With no names, the base itself is
// checked, giving ERROR_KEY_DELETED once it has gone.
LONG Store::OpenKey(const KeyRef& base, const std::vector<std::string_view>& names, KeyRef& out) {
    if (names.empty()) {
        if (LONG e = MissingOrDeleted(base, ERROR_SUCCESS)) return e;
        out = base;
        return ERROR_SUCCESS;
    }
    std::string path = ChildPath(base.path, names, codePage_);
    KeyId id = 0;
    if (LONG e = FindPath(path, id)) return e;
    out = {id, std::move(path)};
    return ERROR_SUCCESS;
}

LONG Store::CreateKey(const KeyRef& base, const std::vector<std::string_view>& names, KeyRef& out,
                      bool& created) {
    created = false;
    // Names are validated against the base's depth before any write, so a bad chain creates
    // nothing.
    if (KeyNamesProblem(KeyDepth(base.path, codePage_), names)) return ERROR_INVALID_PARAMETER;
    return Transaction([&]() -> LONG {
        if (LONG e = MissingOrDeleted(base, ERROR_SUCCESS)) return e;
        KeyRef key = base;
        for (std::string_view name : names) {
            // The path is built from folded names while the name column keeps the caller's
            // spelling, so spellings that fold alike reach one key and enumeration returns the
            // first spelling stored.
            std::string path = key.path + "\\" + FoldName(name, codePage_);
            Use insert(stmts_[kInsertKey]);
            // ON CONFLICT(path) DO NOTHING turns an existing level into a no-op with zero changes.
            // The id is therefore fetched by path either way, since no inserted row may exist to
            // take it from.
            int rc = insert.Int(1, key.id).Text(2, name).Text(3, path).Step();
            if (rc != SQLITE_DONE) return ErrorFromSqlite(rc, ERROR_CANTWRITE);
            // This is overwritten at each level, so created describes the last name. For names
            // {"A","B"} where A exists and B does not, it ends true.
            created = sqlite3_changes(db_) > 0;
            if (LONG e = FindPath(path, key.id)) return e;
            key.path = std::move(path);
        }
        out = std::move(key);
        return ERROR_SUCCESS;
    });
}

LONG Store::DeleteKey(const KeyRef& key, bool withSubKeys) {
    // The two root keys are refused before any transaction starts.
    if (key.id == kLocalMachineId || key.id == kCurrentUserId) return ERROR_ACCESS_DENIED;
    return Transaction([&]() -> LONG {
        if (LONG e = MissingOrDeleted(key, ERROR_SUCCESS)) return e;
        if (!withSubKeys) {
            // One child row is enough to refuse, so the query stops at the first.
            Use has(stmts_[kHasSubKeys]);
            int rc = has.Int(1, key.id).Step();
            if (rc == SQLITE_ROW) return ERROR_ACCESS_DENIED;
            if (rc != SQLITE_DONE) return ErrorFromSqlite(rc, ERROR_CANTREAD);
        }
        Use del(stmts_[kDeleteTree]);
        // In byte order ']' comes right after the backslash, so paths strictly between low and
        // high are exactly those beginning with key.path plus a backslash. For key P\A, the key
        // P\A\b is deleted. P\AB is kept because B sorts before the backslash, and P\Aa is kept
        // because it sorts after ']'. Values go with their keys through ON DELETE CASCADE.
        std::string low = key.path + "\\", high = key.path + "]";
        int rc = del.Text(1, key.path).Text(2, low).Text(3, high).Step();
        if (rc != SQLITE_DONE) return ErrorFromSqlite(rc, ERROR_CANTWRITE);
        Changed();
        return ERROR_SUCCESS;
    });
}

// A single LEFT JOIN answers two questions. No row means the key id itself is gone
// (ERROR_KEY_DELETED). A row with a NULL type means the key exists without that value, because
// vals.type is NOT NULL and NULL can only come from the join.
LONG Store::GetValue(const KeyRef& key, std::string_view name, ValueData& out) {
    Use get(stmts_[kGetValue]);
    // The folded-name temporary lives until the end of the full expression, so it outlasts Step.
    int rc = get.Int(1, key.id).Text(2, FoldName(name, codePage_)).Step();
    if (rc == SQLITE_DONE) return ERROR_KEY_DELETED;
    if (rc != SQLITE_ROW) return ErrorFromSqlite(rc, ERROR_CANTREAD);
    if (get.IsNull(0)) return ERROR_FILE_NOT_FOUND;
    out.type = DWORD(get.ColumnInt(0));
    out.bytes = get.ColumnBytes(1);
    return ERROR_SUCCESS;
}

// This is an upsert on (key, fold). Rewriting a value replaces type and data but keeps the name
// spelling first stored. Writing under a deleted key fails the foreign key and maps to
// ERROR_KEY_DELETED.
LONG Store::SetValue(const KeyRef& key, std::string_view name, DWORD type, const void* data,
                     size_t size) {
    Use set(stmts_[kSetValue]);
    // The folded name is kept in a local because its SQLITE_STATIC binding must stay valid until
    // the Use resets the statement at scope end.
    std::string folded = FoldName(name, codePage_);
    int rc =
        set.Int(1, key.id).Text(2, folded).Text(3, name).Int(4, type).Blob(5, data, size).Step();
    if (rc != SQLITE_DONE) return ErrorFromSqlite(rc, ERROR_CANTWRITE);
    Changed();
    return ERROR_SUCCESS;
}

LONG Store::DeleteValue(const KeyRef& key, std::string_view name) {
    {
        Use del(stmts_[kDeleteValue]);
        int rc = del.Int(1, key.id).Text(2, FoldName(name, codePage_)).Step();
        if (rc != SQLITE_DONE) return ErrorFromSqlite(rc, ERROR_CANTWRITE);
        // Zero changed rows means either the value was absent or the key is gone; the follow-up
        // check tells which.
        if (sqlite3_changes(db_) > 0) {
            Changed();
            return ERROR_SUCCESS;
        }
    }
    return MissingOrDeleted(key, ERROR_FILE_NOT_FOUND);
}

// OFFSET index picks the index-th child in path order, which for siblings is folded-name order.
// Each call reruns the query, so children added between calls shift later indexes. Past the end,
// for example index 2 of a key with two children, the result is ERROR_NO_MORE_ITEMS while the key
// still exists.
LONG Store::EnumKey(const KeyRef& key, DWORD index, std::string& name) {
    {
        Use e(stmts_[kEnumKey]);
        int rc = e.Int(1, key.id).Int(2, index).Step();
        if (rc == SQLITE_ROW) {
            name = e.ColumnBytes(0);
            return ERROR_SUCCESS;
        }
        if (rc != SQLITE_DONE) return ErrorFromSqlite(rc, ERROR_CANTREAD);
    }
    return MissingOrDeleted(key, ERROR_NO_MORE_ITEMS);
}

// Works the same way as EnumKey, but for values in folded-name order.
LONG Store::EnumValue(const KeyRef& key, DWORD index, NamedValue& out) {
    {
        Use e(stmts_[kEnumValue]);
        int rc = e.Int(1, key.id).Int(2, index).Step();
        if (rc == SQLITE_ROW) {
            out.name = e.ColumnBytes(0);
            out.value.type = DWORD(e.ColumnInt(1));
            out.value.bytes = e.ColumnBytes(2);
            return ERROR_SUCCESS;
        }
        if (rc != SQLITE_DONE) return ErrorFromSqlite(rc, ERROR_CANTREAD);
    }
    return MissingOrDeleted(key, ERROR_NO_MORE_ITEMS);
}

LONG Store::QueryInfo(const KeyRef& key, KeyInfo& out) {
    // Both aggregate queries run in one transaction, so the counts and maxima describe the same
    // state. Name lengths are in bytes because names are cast to BLOB before length(). An
    // aggregate always yields a row, so anything but SQLITE_ROW is an error.
    return Transaction([&]() -> LONG {
        if (LONG e = MissingOrDeleted(key, ERROR_SUCCESS)) return e;
        Use keys(stmts_[kSubKeyInfo]);
        int rc = keys.Int(1, key.id).Step();
        if (rc != SQLITE_ROW) return ErrorFromSqlite(rc, ERROR_CANTREAD);
        out.subKeys = DWORD(keys.ColumnInt(0));
        out.maxSubKeyLen = DWORD(keys.ColumnInt(1));
        Use values(stmts_[kValueInfo]);
        rc = values.Int(1, key.id).Step();
        if (rc != SQLITE_ROW) return ErrorFromSqlite(rc, ERROR_CANTREAD);
        out.values = DWORD(values.ColumnInt(0));
        out.maxValueNameLen = DWORD(values.ColumnInt(1));
        out.maxValueLen = DWORD(values.ColumnInt(2));
        return ERROR_SUCCESS;
    });
}

// Rows are appended in path order to whatever out already holds; out is not cleared.
LONG Store::ListSubKeys(KeyId key, std::vector<std::pair<KeyId, std::string>>& out) {
    Use list(stmts_[kListSubKeys]);
    list.Int(1, key);
    int rc;
    while ((rc = list.Step()) == SQLITE_ROW)
        out.emplace_back(list.ColumnInt(0), list.ColumnBytes(1));
    return rc == SQLITE_DONE ? ERROR_SUCCESS : ErrorFromSqlite(rc, ERROR_CANTREAD);
}

// Rows are appended in folded-name order without clearing out.
LONG Store::ListValues(KeyId key, std::vector<NamedValue>& out) {
    Use list(stmts_[kListValues]);
    list.Int(1, key);
    int rc;
    while ((rc = list.Step()) == SQLITE_ROW)
        out.push_back({list.ColumnBytes(0), {DWORD(list.ColumnInt(1)), list.ColumnBytes(2)}});
    return rc == SQLITE_DONE ? ERROR_SUCCESS : ErrorFromSqlite(rc, ERROR_CANTREAD);
}

void Store::Changed() {
    // In autocommit mode the statement that just ran is already committed, so the notice goes out
    // at once. Inside a transaction it is held until Transaction commits.
    if (sqlite3_get_autocommit(db_)) NoteRegistryChange();
    else changedInTransaction_ = true;
}

LONG Store::Transaction(const std::function<LONG()>& work) {
    // A nested call joins the open transaction, and its errors roll nothing back here; the
    // outermost call decides.
    if (!sqlite3_get_autocommit(db_)) return work();
    // BEGIN IMMEDIATE takes the write lock up front, so waiting happens here under the busy
    // timeout rather than midway through work.
    if (LONG e = Exec("BEGIN IMMEDIATE")) return e;
    changedInTransaction_ = false;
    LONG result = work();
    if (result == ERROR_SUCCESS) result = Exec("COMMIT");
    // A failed COMMIT is rolled back too, and the commit's error is what gets returned.
    if (result != ERROR_SUCCESS) Exec("ROLLBACK");
    // Told after the commit, so a reader that sees the count move reads the change.
    if (result == ERROR_SUCCESS && changedInTransaction_) NoteRegistryChange();
    changedInTransaction_ = false;
    return result;
}

// sqlite3_exec runs every statement in sql, which lets the multi-statement schema text go through
// here.
LONG Store::Exec(const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? ERROR_SUCCESS : ErrorFromSqlite(rc, ERROR_CANTWRITE);
}

}  // namespace vyx::advapi32
