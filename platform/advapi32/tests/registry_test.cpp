// The registry functions' contract, as tables of cases against the public API.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "testing/failing_allocations.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

// Fill byte for the query buffer; any byte that still holds it afterwards was not written by the
// call.
constexpr BYTE kPoison = 0xAA;
// Starting value for type and size; in the missing-value case both must come back unchanged, so a
// call that writes them on failure shows up.
constexpr DWORD kPoisonSize = 0xdeadbeef;

// Creates the key or opens it if it exists, with full access; a failure is recorded without ending
// the test, and whatever handle the call left, nullptr included, is returned.
HKEY Create(HKEY root, const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << path;
    return key;
}

// Stores the string's bytes exactly as they are, so a trailing zero is stored only when the
// std::string holds it; a failing ASSERT returns from this helper only, and the calling test goes
// on.
void Set(HKEY key, const char* name, DWORD type, const std::string& bytes) {
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             DWORD(bytes.size())),
              ERROR_SUCCESS)
        << name;
}

// Tests existence by opening read-only and closing the handle at once; any failure code, not only
// not-found, counts as absent.
bool KeyExists(HKEY root, const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// The four bytes of v in host order; on a little-endian host 0x12345678 becomes 78 56 34 12, the
// layout a REG_DWORD query copies back.
std::string Dword(DWORD v) {
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

}  // namespace

TEST(Registry, QueryValueBufferRules) {
    TestMachine machine;
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Test");
    // Length 4 stores "abc" with its terminating zero, so the stored size is 4.
    Set(key, "sz", REG_SZ, std::string("abc", 4));
    Set(key, "raw", REG_SZ, "abc");  // stored without its terminating zero
    Set(key, "empty", REG_SZ, "");
    Set(key, "dw", REG_DWORD, Dword(0x12345678));
    Set(key, "bin", REG_BINARY, "\x01\x02\x03");
    // A null name writes the key's default value; the cases read it back both as nullptr and as
    // "".
    Set(key, nullptr, REG_SZ, std::string("def", 4));

    struct Case {
        const char* name;
        int buffer;  // -1: no data buffer
        LONG result;
        DWORD type, size;
        std::string bytes;  // what the buffer holds afterwards; the rest stays poisoned
    } cases[] = {
        {"sz", 10, ERROR_SUCCESS, REG_SZ, 4, std::string("abc", 4)},
        {"sz", 4, ERROR_SUCCESS, REG_SZ, 4, std::string("abc", 4)},
        {"sz", 3, ERROR_MORE_DATA, REG_SZ, 4, ""},
        {"sz", 0, ERROR_MORE_DATA, REG_SZ, 4, ""},
        {"sz", -1, ERROR_SUCCESS, REG_SZ, 4, ""},
        {"SZ", 10, ERROR_SUCCESS, REG_SZ, 4, std::string("abc", 4)},
        {"raw", 10, ERROR_SUCCESS, REG_SZ, 3, std::string("abc", 4)},
        {"raw", 3, ERROR_SUCCESS, REG_SZ, 3, "abc"},
        {"raw", 2, ERROR_MORE_DATA, REG_SZ, 3, ""},
        {"empty", 4, ERROR_SUCCESS, REG_SZ, 0, std::string("", 1)},
        {"dw", 4, ERROR_SUCCESS, REG_DWORD, 4, Dword(0x12345678)},
        {"dw", 8, ERROR_SUCCESS, REG_DWORD, 4, Dword(0x12345678)},
        {"dw", 3, ERROR_MORE_DATA, REG_DWORD, 4, ""},
        {"bin", 10, ERROR_SUCCESS, REG_BINARY, 3, "\x01\x02\x03"},
        {nullptr, 10, ERROR_SUCCESS, REG_SZ, 4, std::string("def", 4)},
        {"", 10, ERROR_SUCCESS, REG_SZ, 4, std::string("def", 4)},
        {"missing", 10, ERROR_FILE_NOT_FOUND, kPoisonSize, kPoisonSize, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name ? c.name : "(null)") + " buffer " +
                     std::to_string(c.buffer));
        BYTE buffer[16];
        std::memset(buffer, kPoison, sizeof buffer);
        // A negative buffer means size 0 and a null data pointer, so the call only reports type
        // and size: "sz" with -1 succeeds and sets size to 4.
        DWORD type = kPoisonSize, size = c.buffer < 0 ? 0 : DWORD(c.buffer);
        // For the missing value, size starts at the sentinel rather than 10, so the case can
        // require it unchanged.
        if (c.result == ERROR_FILE_NOT_FOUND) size = kPoisonSize;
        LONG rc =
            RegQueryValueExA(key, c.name, nullptr, &type, c.buffer < 0 ? nullptr : buffer, &size);
        EXPECT_EQ(rc, c.result);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(size, c.size);
        if (rc == ERROR_SUCCESS) {
            // The "raw" 10 case expects 4 bytes: a zero is added after the 3 stored bytes when
            // there is room. "raw" 3 fits exactly and gets no zero, and "empty" gets a single zero
            // byte while size stays 0.
            EXPECT_EQ(std::memcmp(buffer, c.bytes.data(), c.bytes.size()), 0);
        }
        // Every byte past what the case expects must still hold kPoison, starting at
        // c.bytes.size() on success and at 0 on failure. For example, "dw" with 8 leaves bytes 4
        // to 15 untouched, and ERROR_MORE_DATA must write nothing at all.
        for (size_t i = rc == ERROR_SUCCESS ? c.bytes.size() : 0; i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], kPoison) << "byte " << i;
    }
    // Without any buffer the call only says whether the value is there.
    EXPECT_EQ(RegQueryValueExA(key, "dw", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST(Registry, ErrorCodes) {
    TestMachine machine;
    // Gives Software\Test exactly one sub-key, Child: index 1 is then past the end, and 5 bytes
    // cannot hold "Child" plus its terminating zero.
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Test\\Child");
    RegCloseKey(key);
    key = Create(HKEY_LOCAL_MACHINE, "Software\\Test");
    // Opened and then closed at once, so this handle value was real but is no longer live.
    HKEY closed = Create(HKEY_LOCAL_MACHINE, "Software");
    RegCloseKey(closed);
    // A handle value that no call returned, for the invalid-handle cases.
    HKEY bogus = reinterpret_cast<HKEY>(uintptr_t(0x1234567));
    BYTE data[4];
    DWORD size = 4;
    char name[8];
    // Starts non-null, so the check after the cases passes only if a failing call wrote nullptr
    // into it.
    HKEY out = reinterpret_cast<HKEY>(uintptr_t(1));
    // 255 characters is the longest name that is accepted, checked after the cases; 256 is
    // rejected.
    const std::string longest(255, 'n'), tooLong(256, 'n');
    std::string deepest = "Software";  // below HKEY_LOCAL_MACHINE, one name per level
    // Appends 511 levels to "Software", giving 512 levels below the root, the deepest allowed; one
    // more level fails in both depth cases.
    for (int depth = 1; depth < 512; ++depth) deepest += "\\d";

    struct Case {
        const char* what;
        std::function<LONG()> call;
        LONG result;
    } cases[] = {
        {"open below a bogus handle", [&] { return RegOpenKeyExA(bogus, "x", 0, KEY_READ, &out); },
         ERROR_INVALID_HANDLE},
        {"query on a closed handle",
         [&] { return RegQueryValueExA(closed, "v", nullptr, nullptr, nullptr, nullptr); },
         ERROR_INVALID_HANDLE},
        {"close twice", [&] { return RegCloseKey(closed); }, ERROR_INVALID_HANDLE},
        {"flush a bogus handle", [&] { return RegFlushKey(bogus); }, ERROR_INVALID_HANDLE},
        {"flush an open key", [&] { return RegFlushKey(key); }, ERROR_SUCCESS},
        {"open a missing key", [&] { return RegOpenKeyExA(key, "Nope", 0, KEY_READ, &out); },
         ERROR_FILE_NOT_FOUND},
        {"open with an empty name inside",
         [&] { return RegOpenKeyExA(key, "Child\\\\x", 0, KEY_READ, &out); }, ERROR_BAD_PATHNAME},
        {"create with a leading backslash", [&] { return RegCreateKeyA(key, "\\x", &out); },
         ERROR_BAD_PATHNAME},
        {"data without a size",
         [&] { return RegQueryValueExA(key, "v", nullptr, nullptr, data, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"set from no data", [&] { return RegSetValueExA(key, "v", 0, REG_BINARY, nullptr, 4); },
         ERROR_INVALID_PARAMETER},
        {"query a missing value",
         [&] { return RegQueryValueExA(key, "v", nullptr, nullptr, data, &size); },
         ERROR_FILE_NOT_FOUND},
        {"delete a missing value", [&] { return RegDeleteValueA(key, "v"); }, ERROR_FILE_NOT_FOUND},
        {"delete a missing key", [&] { return RegDeleteKeyA(key, "Nope"); }, ERROR_FILE_NOT_FOUND},
        {"enumerate past the end", [&] { return RegEnumKeyA(key, 1, name, sizeof name); },
         ERROR_NO_MORE_ITEMS},
        {"enumerate into a short buffer", [&] { return RegEnumKeyA(key, 0, name, 5); },
         ERROR_MORE_DATA},
        {"close a predefined root", [&] { return RegCloseKey(HKEY_LOCAL_MACHINE); }, ERROR_SUCCESS},
        {"create a name of 256 characters",
         [&] { return RegCreateKeyA(key, tooLong.c_str(), &out); }, ERROR_INVALID_PARAMETER},
        {"create 513 levels deep",
         [&] { return RegCreateKeyA(HKEY_LOCAL_MACHINE, (deepest + "\\d").c_str(), &out); },
         ERROR_INVALID_PARAMETER},
        {"nor one level below the deepest through its handle",
         [&] {
             // Creating at the deepest allowed level succeeds; the refusal one level below shows
             // that going through a handle does not reset the depth count.
             HKEY deep = Create(HKEY_LOCAL_MACHINE, deepest.c_str());
             LONG result = RegCreateKeyA(deep, "d", &out);
             RegCloseKey(deep);
             return result;
         },
         ERROR_INVALID_PARAMETER},
    };
    // Runs the cases in array order against shared state. "close twice" relies on closed having
    // been closed already. The cases after "close a predefined root" still use HKEY_LOCAL_MACHINE,
    // so closing a root must leave it usable.
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.result) << c.what;
    EXPECT_EQ(out, nullptr) << "a failed open leaves no handle";
    HKEY longName = Create(key, longest.c_str());
    EXPECT_NE(longName, nullptr) << "a name of 255 characters is allowed";
    RegCloseKey(longName);
    RegCloseKey(key);
}

TEST(Registry, NamesIgnoreCaseAndKeepTheirOwn) {
    TestMachine machine;
    DWORD disposition = 0;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vyx\\Case Key", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    // The first create reports a new key; each spelling below reports the existing one.
    EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
    Set(key, "Value", REG_SZ, std::string("x", 2));
    RegCloseKey(key);

    // Upper case, lower case with a trailing backslash, and the original spelling all reach the
    // same key.
    const char* spellings[] = {"SOFTWARE\\VYX\\CASE KEY", "software\\vyx\\case key\\",
                               "Software\\Vyx\\Case Key"};
    for (const char* spelling : spellings) {
        SCOPED_TRACE(spelling);
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, spelling, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, &disposition),
                  ERROR_SUCCESS);
        EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));
        // The value was stored as "Value"; finding it as "VALUE" and as "value" shows that value
        // names ignore case too.
        EXPECT_EQ(RegQueryValueExA(key, "VALUE", nullptr, nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        // An empty or null sub-key names the key itself.
        for (const char* self : {"", static_cast<const char*>(nullptr)}) {
            HKEY again = nullptr;
            ASSERT_EQ(RegOpenKeyExA(key, self, 0, KEY_READ, &again), ERROR_SUCCESS);
            // Opening the key itself still yields a new, distinct handle, which is closed on its
            // own.
            EXPECT_NE(again, key);
            EXPECT_EQ(RegQueryValueExA(again, "value", nullptr, nullptr, nullptr, nullptr),
                      ERROR_SUCCESS);
            RegCloseKey(again);
        }
        RegCloseKey(key);
    }
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\VYX", 0, KEY_READ, &key), ERROR_SUCCESS);
    char name[32];
    ASSERT_EQ(RegEnumKeyA(key, 0, name, sizeof name), ERROR_SUCCESS);
    // Enumeration returns the name as first created, not as spelled by the later opens.
    EXPECT_STREQ(name, "Case Key");
    RegCloseKey(key);
}

TEST(Registry, EnumeratesSubKeysAndValuesInNameOrder) {
    TestMachine machine;
    HKEY key = Create(HKEY_CURRENT_USER, "Control Panel\\Desktop");
    // Created out of name order; the handles are closed at once because only the keys are needed.
    for (const char* sub : {"b", "A", "c"}) RegCloseKey(Create(key, sub));
    Set(key, "Zeta", REG_DWORD, Dword(1));
    Set(key, "alpha", REG_SZ, std::string("hello", 6));

    std::string names;
    char name[8];
    DWORD index = 0;
    LONG rc;
    while ((rc = RegEnumKeyA(key, index++, name, sizeof name)) == ERROR_SUCCESS) names += name;
    EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
    // Sub-keys come back in name order, whatever order they were created in.
    EXPECT_EQ(names, "Abc");

    DWORD nameSize = sizeof name, type = 0, size = 16;
    BYTE data[16];
    // Index 0 is "alpha", not "Zeta", so value names sort without regard to case; byte order would
    // put 'Z' (0x5A) before 'a' (0x61).
    ASSERT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_STREQ(name, "alpha");
    // The name length excludes the terminating zero, while size 6 is the stored byte count, which
    // includes the zero that Set stored.
    EXPECT_EQ(nameSize, 5u);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(size, 6u);
    // Index 1 is "Zeta": 4 characters need 5 bytes with the zero, so a 4-byte name buffer gets
    // ERROR_MORE_DATA.
    nameSize = 4;
    EXPECT_EQ(RegEnumValueA(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    nameSize = sizeof name;
    EXPECT_EQ(RegEnumValueA(key, 2, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);

    DWORD subKeys = 0, maxSub = 0, values = 0, maxName = 0, maxData = 0;
    ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values,
                               &maxName, &maxData, nullptr, nullptr),
              ERROR_SUCCESS);
    // 3 sub-keys, longest sub-key name 1 character, 2 values, longest value name 5 ("alpha"),
    // largest data 6 bytes ("hello" with its zero).
    EXPECT_EQ((std::vector<DWORD>{subKeys, maxSub, values, maxName, maxData}),
              (std::vector<DWORD>{3, 1, 2, 5, 6}));
    RegCloseKey(key);
}

TEST(Registry, ValueTypesKeepTheirBytes) {
    TestMachine machine;
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Types");
    struct Case {
        DWORD type;
        std::string bytes;
    } cases[] = {
        {REG_SZ, std::string("text", 5)},
        {REG_EXPAND_SZ, std::string("%windir%\\x", 11)},
        {REG_BINARY, std::string("\x00\xff\x10", 3)},
        {REG_DWORD, Dword(0xfeedface)},
        {REG_MULTI_SZ, std::string("one\0two\0\0", 9)},
        {REG_NONE, ""},
    };
    // Rewrites "v" with each case in turn, ending with REG_NONE and no bytes, which the query at
    // the end checks.
    for (const Case& c : cases) Set(key, "v", c.type, c.bytes);  // each replaces the last
    for (const Case& c : cases) {
        // Each name carries the type number, for example REG_DWORD (4) gives "v4", so every case
        // has its own value.
        std::string name = "v" + std::to_string(c.type);
        Set(key, name.c_str(), c.type, c.bytes);
    }
    for (const Case& c : cases) {
        std::string name = "v" + std::to_string(c.type);
        BYTE buffer[32];
        DWORD type = 0, size = sizeof buffer;
        ASSERT_EQ(RegQueryValueExA(key, name.c_str(), nullptr, &type, buffer, &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        // Compares exactly size bytes, so the embedded zeros of REG_MULTI_SZ and the empty
        // REG_NONE data are checked byte for byte.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), c.bytes) << name;
    }
    DWORD type = 0;
    // The type is reported even with no data buffer and no size pointer.
    ASSERT_EQ(RegQueryValueExA(key, "v", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_NONE));
    RegCloseKey(key);
}

TEST(Registry, DeletingAKeyWithSubKeysFollowsTheOs) {
    struct Case {
        const char* os;
        LONG result;
    } cases[] = {{"95", ERROR_SUCCESS},
                 {"98", ERROR_SUCCESS},
                 {"Me", ERROR_SUCCESS},
                 {"NT4", ERROR_ACCESS_DENIED},
                 {"2000", ERROR_ACCESS_DENIED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        // A new machine for each case, so each OS starts from an empty registry.
        TestMachine machine(DescriptionBuilder().Os(c.os));
        // Creating the leaf also creates Project and Orvane; leaf stays open across the delete.
        HKEY leaf = Create(HKEY_LOCAL_MACHINE, "Software\\Orvane\\Project\\Deep");
        Set(leaf, "v", REG_DWORD, Dword(7));
        HKEY parent = Create(HKEY_LOCAL_MACHINE, "Software\\Orvane");
        // Lower case with a trailing backslash still names Project. On 95, 98 and Me the whole
        // subtree goes; on NT4 and 2000 a key with sub-keys is refused and nothing is removed.
        EXPECT_EQ(RegDeleteKeyA(parent, "project\\"), c.result);
        bool gone = c.result == ERROR_SUCCESS;
        EXPECT_EQ(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Orvane\\Project"), !gone);
        EXPECT_EQ(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Orvane\\Project\\Deep"), !gone);
        // A handle to a deleted key still exists, but every read and write through it gets
        // ERROR_KEY_DELETED.
        EXPECT_EQ(RegQueryValueExA(leaf, "v", nullptr, nullptr, nullptr, nullptr),
                  gone ? ERROR_KEY_DELETED : ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(leaf, "w", 0, REG_BINARY, nullptr, 0),
                  gone ? ERROR_KEY_DELETED : ERROR_SUCCESS);
        // A key without sub-keys goes everywhere; a re-created key starts empty.
        EXPECT_EQ(RegDeleteKeyA(parent, "Project\\Deep"),
                  gone ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS);
        RegCloseKey(leaf);
        // Created again after the deletion, so on every OS it must be a new key without v.
        leaf = Create(HKEY_LOCAL_MACHINE, "Software\\Orvane\\Project\\Deep");
        EXPECT_EQ(RegQueryValueExA(leaf, "v", nullptr, nullptr, nullptr, nullptr),
                  ERROR_FILE_NOT_FOUND);
        // An empty sub-key name would delete the root itself, which is refused.
        EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED);
        RegCloseKey(leaf);
        RegCloseKey(parent);
    }
}

TEST(Registry, ClassesRootIsThe9xAliasOfMachineClasses) {
    TestMachine machine;
    // A key made under HKEY_CLASSES_ROOT must appear under HKEY_LOCAL_MACHINE\SOFTWARE\Classes,
    // which is opened below with a different case in both path and name.
    HKEY key = Create(HKEY_CLASSES_ROOT, ".vyx");
    Set(key, nullptr, REG_SZ, std::string("VyxFile", 8));
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.VYX", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    char text[16];
    DWORD size = sizeof text;
    ASSERT_EQ(
        RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
        ERROR_SUCCESS);
    // The read-back is a valid C string because its zero was stored; the 8 bytes fit in 16.
    EXPECT_STREQ(text, "VyxFile");
    RegCloseKey(key);
}

TEST(Registry, HandlesAreSmallDistinctAndNeverRoots) {
    TestMachine machine;
    std::vector<HKEY> keys;
    // Fifty opens of the same key must each yield a separate handle.
    for (int i = 0; i < 50; ++i) keys.push_back(Create(HKEY_LOCAL_MACHINE, "Software"));
    for (size_t i = 0; i < keys.size(); ++i) {
        uintptr_t value = reinterpret_cast<uintptr_t>(keys[i]);
        EXPECT_NE(value, 0u);
        // Predefined roots such as HKEY_LOCAL_MACHINE have values from 0x80000000 upward, so an
        // opened key below that bound can never look like a root.
        EXPECT_LT(value, 0x80000000u);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(keys[i], keys[j]);
    }
    for (HKEY key : keys) EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(Registry, AccessRightsCountOnNtOnly) {
    for (const char* os : {"98", "2000"}) {
        SCOPED_TRACE(os);
        TestMachine machine(DescriptionBuilder().Os(os));
        RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Software\\Vyx"));
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vyx", 0, KEY_READ, &key),
                  ERROR_SUCCESS);
        // On 98 access rights are not checked, so the write succeeds; on 2000 a KEY_READ handle is
        // refused.
        LONG expected = std::string(os) == "98" ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
        EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_BINARY, nullptr, 0), expected);
        // A refused write must leave no value behind.
        EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, nullptr),
                  expected == ERROR_SUCCESS ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        RegCloseKey(key);
    }
}

TEST(Registry, MemoryRunningOutIsAnErrorNotACrash) {
    TestMachine machine;
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Software\\Test");
    // One byte without a zero, so the query case has a real value to copy.
    Set(key, "v", REG_SZ, "x");
    HKEY out = nullptr;
    BYTE data[8];
    DWORD size = sizeof data;
    struct Case {
        const char* what;
        std::function<LONG()> call;
    } cases[] = {
        {"create", [&] { return RegCreateKeyA(key, "New\\Deeper", &out); }},
        {"open", [&] { return RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Test", 0, KEY_READ, &out); }},
        {"set", [&] { return RegSetValueExA(key, "w", 0, REG_SZ, data, 1); }},
        {"query", [&] { return RegQueryValueExA(key, "v", nullptr, nullptr, data, &size); }},
    };
    for (const Case& c : cases) {
        LONG result;
        {
            vyx::testing::FailingAllocations failing;
            result = c.call();
        }
        EXPECT_EQ(result, ERROR_NOT_ENOUGH_MEMORY) << c.what;
    }
    // The failed create leaves neither New nor New\Deeper behind, and the failed set leaves no
    // "w".
    EXPECT_FALSE(KeyExists(key, "New"));
    EXPECT_EQ(RegQueryValueExA(key, "w", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}
