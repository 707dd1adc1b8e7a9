// The value store: the registry, or on the NT family for values addressed
// without a sub-key, the driver's own value channel.
#include <cstring>
#include <vector>

#include "devicecontext.h"
#include "handles.h"

namespace {

constexpr DWORD kStringCapacity = 256;
constexpr size_t kMaxStringLength = kStringCapacity - 1;

// True when the last character is a backslash; in a double-byte code page
// the trail byte of a character may have the backslash's value.
bool EndsWithBackslash(const std::string& path) {
    if (path.empty() || path.back() != '\\') return false;
    int count = MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), nullptr, 0);
    if (count <= 0) return false;
    std::vector<WCHAR> units(count);
    MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), units.data(), count);
    return units.back() == u'\\';
}

// One trailing backslash is dropped; a null sub-key names the root itself.
std::string NormalizeSubKey(const char* subKey) {
    std::string path = subKey ? subKey : "";
    if (EndsWithBackslash(path)) path.pop_back();
    return path;
}

UniqueKey OpenSubKey(const char* subKey, HKEY root, REGSAM access) {
    HKEY key = nullptr;
    std::string path = NormalizeSubKey(subKey);
    if (RegOpenKeyExA(root ? root : HKEY_LOCAL_MACHINE, path.c_str(), 0, access, &key) !=
        ERROR_SUCCESS)
        return UniqueKey();
    return UniqueKey(key);
}

int QueryRegistry(const char* name, BYTE* data, DWORD& size, const char* subKey, HKEY root) {
    UniqueKey key = OpenSubKey(subKey, root, KEY_READ);
    if (!key) return 0;
    return RegQueryValueExA(key.get(), name, nullptr, nullptr, data, &size) == ERROR_SUCCESS;
}

int SetRegistry(const char* name, DWORD type, const BYTE* data, DWORD size, const char* subKey,
                HKEY root) {
    UniqueKey key = OpenSubKey(subKey, root, KEY_WRITE);
    if (!key) return 0;
    return RegSetValueExA(key.get(), name, 0, type, data, size) == ERROR_SUCCESS;
}

// Text up to its NUL or the end of the data, at most the longest string kept.
std::string TextOf(const char* data, size_t size) {
    size_t length = strnlen(data, size);
    return std::string(data, length < kMaxStringLength ? length : kMaxStringLength);
}

}  // namespace

bool DisplayDeviceContext::UsesDriverChannel(const char* subKey) const {
    return (m_osFamilyFlags & OS_NT) && subKey == nullptr;
}

int DisplayDeviceContext::ReadRawString(const char* name, BYTE* data, DWORD& size,
                                        const char* subKey, HKEY root) const {
    if (UsesDriverChannel(subKey)) return GetDriverValue(name, data, size) == 1;
    return QueryRegistry(name, data, size, subKey, root);
}

int DisplayDeviceContext::ReadValueString(const char* name, std::string& value,
                                          const char* subKey, HKEY root) const {
    value.clear();
    alignas(WCHAR) BYTE data[kStringCapacity] = {};
    DWORD size = kStringCapacity;
    if (!ReadRawString(name, data, size, subKey, root)) return 0;
    // NT drivers and NT registry tools may hand back UTF-16.
    INT tests = IS_TEXT_UNICODE_ASCII16 | IS_TEXT_UNICODE_REVERSE_ASCII16 |
                IS_TEXT_UNICODE_STATISTICS;
    if ((m_osFamilyFlags & OS_NT) && size >= sizeof(WCHAR) &&
        IsTextUnicode(data, int(size), &tests)) {
        char ansi[kStringCapacity] = {};
        int length = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(data),
                                         int(size / sizeof(WCHAR)), ansi, sizeof ansi, nullptr,
                                         nullptr);
        if (length <= 0) return 0;
        value = TextOf(ansi, size_t(length));
        return 1;
    }
    value = TextOf(reinterpret_cast<const char*>(data), size);
    return 1;
}

int DisplayDeviceContext::ReadValueString(const char* name, char* buffer, DWORD bufferSize,
                                          const char* subKey, HKEY root) const {
    std::string value;
    if (!ReadValueString(name, value, subKey, root)) return 0;
    if (value.empty() || value.size() >= bufferSize) return 0;
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return 1;
}

int DisplayDeviceContext::ReadValueDword(const char* name, DWORD& value, const char* subKey,
                                         HKEY root) const {
    BYTE data[sizeof(DWORD)] = {};
    DWORD size = sizeof data;
    int ok = UsesDriverChannel(subKey) ? GetDriverValue(name, data, size) == 1
                                       : QueryRegistry(name, data, size, subKey, root);
    if (ok) std::memcpy(&value, data, sizeof value);
    return ok;
}

int DisplayDeviceContext::ReadValueBinary(const char* name, BYTE* data, DWORD& size,
                                          const char* subKey, HKEY root) const {
    if (UsesDriverChannel(subKey)) return GetDriverValue(name, data, size) > 0;
    // The caller's buffer stays as it was when the query fails.
    // A zero capacity still passes a buffer, so that the query cannot
    // succeed by reporting the length alone.
    std::vector<BYTE> scratch(size ? size : 1);
    DWORD length = size;
    if (!QueryRegistry(name, scratch.data(), length, subKey, root) || length > size) return 0;
    std::memcpy(data, scratch.data(), length);
    size = length;
    return 1;
}

int DisplayDeviceContext::WriteValueString(const char* name, const char* text,
                                           const char* subKey, HKEY root) const {
    size_t length = std::strlen(text);
    if (UsesDriverChannel(subKey))
        return length <= kMaxStringLength && SetDriverValue(name, text, DWORD(length)) > 0;
    return SetRegistry(name, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(length + 1),
                       subKey, root);
}

int DisplayDeviceContext::WriteValueDword(const char* name, DWORD value, const char* subKey,
                                          HKEY root) const {
    if (UsesDriverChannel(subKey)) return SetDriverValue(name, &value, sizeof value) > 0;
    return SetRegistry(name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value,
                       subKey, root);
}

int DisplayDeviceContext::WriteValueBinary(const char* name, const BYTE* data, DWORD size,
                                           const char* subKey, HKEY root) const {
    if (UsesDriverChannel(subKey)) return SetDriverValue(name, data, size) > 0;
    return SetRegistry(name, REG_BINARY, data, size, subKey, root);
}
