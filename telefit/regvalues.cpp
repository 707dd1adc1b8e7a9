/*
 * Reads and writes single registry values as REG_SZ texts or REG_DWORD numbers. Each call opens
 * its own key into a UniqueKey that closes it on return, so no handle is held between calls. Reads
 * open with KEY_READ; writes open with full access and fall back to creating the key.
 */
#include "regvalues.h"

#include <cstring>
#include <string>

#include "handles.h"

namespace {

std::string WithoutTrailingBackslash(LPCSTR subKey) {
    std::string key = subKey ? subKey : "";
    // Only one backslash is removed, so a sub-key ending in two keeps one.
    if (!key.empty() && key.back() == '\\') key.pop_back();
    return key;
}

UniqueKey OpenForReading(LPCSTR subKey, HKEY root) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root ? root : HKEY_LOCAL_MACHINE, WithoutTrailingBackslash(subKey).c_str(),
                      0, KEY_READ, &key) != ERROR_SUCCESS)
        return UniqueKey();
    return UniqueKey(key);
}

UniqueKey OpenForWriting(LPCSTR subKey, HKEY root) {
    std::string path = WithoutTrailingBackslash(subKey);
    HKEY base = root ? root : HKEY_LOCAL_MACHINE;
    HKEY key = nullptr;
    if (RegOpenKeyExA(base, path.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS)
        return UniqueKey(key);
    if (RegCreateKeyExA(base, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) == ERROR_SUCCESS)
        return UniqueKey(key);
    return UniqueKey();
}

}  // namespace

int RegReadText(LPCSTR name, LPSTR text, DWORD size, LPCSTR subKey, HKEY root) {
    if (!text || size == 0) return 0;
    // Cleared first so that the bytes returned are terminated even when the stored text carries no
    // terminator.
    std::memset(text, 0, size);
    UniqueKey key = OpenForReading(subKey, root);
    if (!key) return 0;
    // One byte is held back for the terminator: with size 64 at most 63 bytes are read. A longer
    // value makes the query fail with ERROR_MORE_DATA and goes to the failure branch.
    DWORD type = 0, length = size - 1;
    if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text),
                         &length) != ERROR_SUCCESS ||
        type != REG_SZ) {
        std::memset(text, 0, size);
        return 0;
    }
    // length is the count of bytes the query wrote and is at most size - 1, so the terminator
    // lands inside the buffer right after the text.
    text[length < size ? length : size - 1] = '\0';
    return 1;
}

int RegReadNumber(LPCSTR name, DWORD* value, LPCSTR subKey, HKEY root) {
    UniqueKey key = OpenForReading(subKey, root);
    if (!key || !value) return 0;
    DWORD type = 0, number = 0, length = sizeof number;
    if (RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&number),
                         &length) != ERROR_SUCCESS ||
        type != REG_DWORD || length != sizeof number)
        return 0;
    *value = number;
    return 1;
}

int RegWriteText(LPCSTR name, LPCSTR text, LPCSTR subKey, HKEY root) {
    UniqueKey key = OpenForWriting(subKey, root);
    if (!key || !text) return 0;
    // strlen leaves out the terminator, which matches the read side adding its own.
    return RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          DWORD(std::strlen(text))) == ERROR_SUCCESS;
}

int RegWriteNumber(LPCSTR name, DWORD value, LPCSTR subKey, HKEY root) {
    UniqueKey key = OpenForWriting(subKey, root);
    if (!key) return 0;
    return RegSetValueExA(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}
