// The registry functions: handles in, error codes out. Access rights are
// checked on NT machines only; 9x has no key security and ignores them.
#include <cstring>

#include "handles.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

using namespace vyx::advapi32;

namespace {

// On 9x every handle passes. On NT the handle's granted access must hold every bit of `needed`, so
// a `needed` of 0 always passes.
bool Allowed(const Store& store, const OpenKey& key, REGSAM needed) {
    return !store.NtFamily() || (key.access & needed) == needed;
}

bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Copies value data under the platform's buffer rules: no buffer asks for the
// size; a short one gets ERROR_MORE_DATA and the size needed. A string stored
// without its terminating zero gets one when the buffer has room for it.
LONG CopyData(const ValueData& value, LPBYTE data, LPDWORD size) {
    // The size reported is always the stored length and never counts a zero that is added after
    // the data.
    DWORD needed = DWORD(value.bytes.size());
    if (data) {
        // A buffer that is too short receives nothing. For example, with 10 bytes stored and *size
        // 8, the result is ERROR_MORE_DATA and *size becomes 10, so the caller can retry.
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, value.bytes.data(), needed);
        bool terminated = needed > 0 && value.bytes.back() == '\0';
        // The added zero goes only past the copied bytes and only when *size leaves a spare byte.
        // For "abc" stored as 3 bytes in a 4-byte buffer, the caller gets "abc\0" while *size
        // still says 3.
        if (IsStringType(value.type) && !terminated && *size > needed) data[needed] = 0;
    }
    // With no buffer this is the size query. `size` may also be null when only the type was
    // wanted; the callers reject a buffer without a size.
    if (size) *size = needed;
    return ERROR_SUCCESS;
}

// Resolves `key`, checks `needed` and runs `work` on the key.
template <typename Work>
LONG OnKey(HKEY key, REGSAM needed, Work work) {
    // The handle is resolved inside WithStore on every call, and its rights are checked before
    // `work` runs, so `work` never sees a handle that lacks them.
    return WithStore([&](Store& store) -> LONG {
        OpenKey open;
        if (LONG e = ResolveHandle(store, key, open)) return e;
        if (!Allowed(store, open, needed)) return ERROR_ACCESS_DENIED;
        return work(store, open);
    });
}

}  // namespace

LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) try {
    // The result is cleared first, so any failure leaves the caller holding a null handle.
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    // A `needed` of 0 means opening asks no right of the base handle. The requested `access` is
    // only recorded on the new handle.
    return OnKey(key, 0, [&](Store& store, const OpenKey& base) -> LONG {
        std::vector<std::string_view> names;
        // A path that SplitSubKey rejects fails with ERROR_BAD_PATHNAME before the store is asked
        // for any key.
        if (!SplitSubKey(subKey, store.CodePage(), names)) return ERROR_BAD_PATHNAME;
        KeyRef found;
        if (LONG e = store.OpenKey(base.key, names, found)) return e;
        *result = AddHandle(std::move(found), access);
        return ERROR_SUCCESS;
    });
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

LONG WINAPI RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) try {
    // This form has no access argument, so the new handle gets every right.
    return RegOpenKeyExA(key, subKey, 0, KEY_ALL_ACCESS, result);
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access,
                            LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) try {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    // Volatile keys are kept like the others: nothing here outlives a boot.
    return OnKey(key, 0, [&](Store& store, const OpenKey& base) -> LONG {
        std::vector<std::string_view> names;
        if (!SplitSubKey(subKey, store.CodePage(), names)) return ERROR_BAD_PATHNAME;
        // An empty path gives back the base key itself and needs no right. Only a real sub-key
        // path needs KEY_CREATE_SUB_KEY, and only on NT.
        if (!names.empty() && !Allowed(store, base, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
        KeyRef made;
        bool created = false;
        if (LONG e = store.CreateKey(base.key, names, made, created)) return e;
        if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        *result = AddHandle(std::move(made), access);
        return ERROR_SUCCESS;
    });
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

LONG WINAPI RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) try {
    return RegCreateKeyExA(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, result, nullptr);
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

LONG WINAPI RegCloseKey(HKEY key) try {
    // The predefined roots are never released, so closing them always succeeds.
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT)
        return ERROR_SUCCESS;
    // A handle that is unknown or already closed gives ERROR_INVALID_HANDLE.
    return ReleaseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

// Every change is committed when it is made, so there is nothing left to flush.
LONG WINAPI RegFlushKey(HKEY key) try {
    // Only the handle's validity is checked.
    return IsValidHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

// 9x deletes the key with all its sub-keys; NT refuses a key that has any
// (ERROR_ACCESS_DENIED). Each machine gets the rule of its own OS.
LONG WINAPI RegDeleteKeyA(HKEY key, LPCSTR subKey) try {
    // A null sub-key is refused here, whereas open and create hand theirs to SplitSubKey.
    if (!subKey) return ERROR_INVALID_PARAMETER;
    return OnKey(key, 0, [&](Store& store, const OpenKey& base) -> LONG {
        std::vector<std::string_view> names;
        if (!SplitSubKey(subKey, store.CodePage(), names)) return ERROR_BAD_PATHNAME;
        KeyRef doomed;
        if (LONG e = store.OpenKey(base.key, names, doomed)) return e;
        // `needed` is 0 above, so deleting checks no right on the base handle.
        return store.DeleteKey(doomed, !store.NtFamily());
    });
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                             LPBYTE data, LPDWORD dataSize) try {
    // `reserved` must be null, and a buffer without a size pointer cannot be bounds-checked.
    if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    return OnKey(key, KEY_QUERY_VALUE, [&](Store& store, const OpenKey& open) -> LONG {
        ValueData value;
        // A null name reads the default value, which the store keeps under the empty name.
        if (LONG e = store.GetValue(open.key, valueName ? valueName : "", value)) return e;
        if (type) *type = value.type;
        return CopyData(value, data, dataSize);
    });
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data,
                           DWORD dataSize) try {
    // Null data is accepted only with size 0, which stores empty data.
    if (!data && dataSize) return ERROR_INVALID_PARAMETER;
    return OnKey(key, KEY_SET_VALUE, [&](Store& store, const OpenKey& open) -> LONG {
        return store.SetValue(open.key, valueName ? valueName : "", type, data, dataSize);
    });
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName) try {
    return OnKey(key, KEY_SET_VALUE, [&](Store& store, const OpenKey& open) -> LONG {
        return store.DeleteValue(open.key, valueName ? valueName : "");
    });
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

LONG WINAPI RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD nameSize) try {
    if (!name) return ERROR_INVALID_PARAMETER;
    return OnKey(key, KEY_ENUMERATE_SUB_KEYS, [&](Store& store, const OpenKey& open) -> LONG {
        std::string found;
        if (LONG e = store.EnumKey(open.key, index, found)) return e;
        // `nameSize` must count the terminating zero, so the name "Run" needs 4. When it is too
        // short nothing is written, and the size needed is not reported.
        if (found.size() + 1 > nameSize) return ERROR_MORE_DATA;
        std::memcpy(name, found.c_str(), found.size() + 1);
        return ERROR_SUCCESS;
    });
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

LONG WINAPI RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPDWORD type, LPBYTE data, LPDWORD dataSize) try {
    if (!name || !nameSize || reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    return OnKey(key, KEY_QUERY_VALUE, [&](Store& store, const OpenKey& open) -> LONG {
        NamedValue found;
        if (LONG e = store.EnumValue(open.key, index, found)) return e;
        // On success *nameSize becomes the length without the zero. On ERROR_MORE_DATA it is left
        // as the caller passed it.
        if (found.name.size() + 1 > *nameSize) return ERROR_MORE_DATA;
        std::memcpy(name, found.name.c_str(), found.name.size() + 1);
        *nameSize = DWORD(found.name.size());
        if (type) *type = found.value.type;
        return CopyData(found.value, data, dataSize);
    });
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}

LONG WINAPI RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved,
                             LPDWORD subKeys, LPDWORD maxSubKeyLen, LPDWORD maxClassLen,
                             LPDWORD values, LPDWORD maxValueNameLen, LPDWORD maxValueLen,
                             LPDWORD securityDescriptor, PFILETIME lastWriteTime) try {
    if (reserved) return ERROR_INVALID_PARAMETER;
    // Reading key information needs KEY_QUERY_VALUE on NT.
    return OnKey(key, KEY_QUERY_VALUE, [&](Store& store, const OpenKey& open) -> LONG {
        KeyInfo info;
        if (LONG e = store.QueryInfo(open.key, info)) return e;
        // Keys carry no class, security or time here.
        if (keyClass && classSize && *classSize) keyClass[0] = '\0';
        // The class is always reported as empty, with length 0.
        if (classSize) *classSize = 0;
        if (maxClassLen) *maxClassLen = 0;
        if (securityDescriptor) *securityDescriptor = 0;
        if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
        if (subKeys) *subKeys = info.subKeys;
        if (maxSubKeyLen) *maxSubKeyLen = info.maxSubKeyLen;
        if (values) *values = info.values;
        if (maxValueNameLen) *maxValueNameLen = info.maxValueNameLen;
        if (maxValueLen) *maxValueLen = info.maxValueLen;
        return ERROR_SUCCESS;
    });
} catch (...) {
    return vyx::kernel32::FailedWithCode();
}
