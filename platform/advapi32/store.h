// The registry's storage: one SQLite database per machine, shared by every
// process of the machine. Each process keeps one connection with its
// statements prepared, so a read costs a lookup, not an open. Every change
// outside an explicit transaction is committed on its own, so a process that
// dies loses nothing it had already written.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "key_names.h"
#include "machine/machine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vyx::advapi32 {

struct ValueData {
    DWORD type = REG_NONE;
    std::string bytes;
};

struct NamedValue {
    std::string name;
    ValueData value;
};

struct KeyInfo {
    DWORD subKeys = 0, maxSubKeyLen = 0;
    DWORD values = 0, maxValueNameLen = 0, maxValueLen = 0;
};

class Store {
  public:
    // Opens the registry of `machine`, creating it (with its seed imported in
    // the same transaction) when it does not exist. A file that is not a
    // registry database is reported and left as it is.
    static std::unique_ptr<Store> Open(const machine::Machine& machine, LONG& code,
                                       std::string& message);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    UINT CodePage() const { return codePage_; }
    bool NtFamily() const { return ntFamily_; }
    const std::string& File() const { return file_; }

    KeyRef Root(KeyId root) const;
    // The key `names` below `base`; no names is `base` itself.
    LONG OpenKey(const KeyRef& base, const std::vector<std::string_view>& names, KeyRef& out);
    LONG CreateKey(const KeyRef& base, const std::vector<std::string_view>& names, KeyRef& out,
                   bool& created);
    // Without `withSubKeys` a key that has sub-keys is refused (ERROR_ACCESS_DENIED).
    LONG DeleteKey(const KeyRef& key, bool withSubKeys);

    LONG GetValue(const KeyRef& key, std::string_view name, ValueData& out);
    LONG SetValue(const KeyRef& key, std::string_view name, DWORD type, const void* data,
                  size_t size);
    LONG DeleteValue(const KeyRef& key, std::string_view name);

    // Sub-keys in the order of their folded names, values likewise.
    LONG EnumKey(const KeyRef& key, DWORD index, std::string& name);
    LONG EnumValue(const KeyRef& key, DWORD index, NamedValue& out);
    LONG QueryInfo(const KeyRef& key, KeyInfo& out);
    LONG ListSubKeys(KeyId key, std::vector<std::pair<KeyId, std::string>>& out);
    LONG ListValues(KeyId key, std::vector<NamedValue>& out);

    // Runs `work` as one transaction: all of it is committed or none. Nested
    // calls join the outer transaction.
    LONG Transaction(const std::function<LONG()>& work);

  private:
    enum Stmt {
        kFindKey,
        kKeyExists,
        kInsertKey,
        kHasSubKeys,
        kDeleteTree,
        kGetValue,
        kSetValue,
        kDeleteValue,
        kEnumKey,
        kEnumValue,
        kSubKeyInfo,
        kValueInfo,
        kListSubKeys,
        kListValues,
        kStmtCount
    };
    Store(sqlite3* db, std::string file, const machine::Description& description);
    LONG Prepare(std::string& message);
    LONG Initialise(const machine::Machine& machine, std::string& message);
    LONG CreateSchema(const machine::Machine& machine, std::string& message);
    LONG Exec(const char* sql);
    LONG MissingOrDeleted(const KeyRef& key, LONG missing);
    LONG FindPath(const std::string& path, KeyId& id);
    // Values changed: told to the machine now, or when the transaction commits.
    void Changed();

    sqlite3* db_;
    std::string file_;
    UINT codePage_;
    bool ntFamily_;
    sqlite3_stmt* stmts_[kStmtCount] = {};
    bool changedInTransaction_ = false;
};

// The registry error for an SQLite result; `fallback` for failures that are
// not the database's fault (ERROR_CANTREAD or ERROR_CANTWRITE).
LONG ErrorFromSqlite(int rc, LONG fallback);

// Runs `work` on this process's store for the current machine, opening it on
// first use and again after the machine changes or the process forks. When
// the store cannot be opened, the error is returned and `message` (if given)
// says why, naming the file.
LONG WithStore(const std::function<LONG(Store&)>& work, std::string* message = nullptr);

}  // namespace vyx::advapi32
