// GetPrivateProfileStringA, GetPrivateProfileIntA, WritePrivateProfileStringA.
// The system reads and writes one key at a time and never asks for listings,
// deletions or flushes (NULL section, key or value): those are refused.
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "machine/machine.h"
#include "machine/paths.h"
#include "profile_cache.h"
#include "profile_names.h"
#include "profile_text.h"
#include "win32.h"

namespace vyx::kernel32::profile {
namespace {

// Looking a path up walks its folders without regard to case. Readers name
// the same few files over and over, so the host path found for a full name is
// remembered, and looked up again only when it no longer opens.
class KnownPaths {
public:
    KnownPaths() {
        machine::OnMachineChange([this] {
            std::lock_guard<std::mutex> guard(mutex_);
            hosts_.clear();
        });
    }
    std::optional<std::filesystem::path> Find(const std::string& name) {
        std::lock_guard<std::mutex> guard(mutex_);
        auto it = hosts_.find(name);
        if (it == hosts_.end()) return std::nullopt;
        return it->second;
    }
    void Remember(const std::string& name, const std::filesystem::path& host) {
        std::lock_guard<std::mutex> guard(mutex_);
        if (hosts_.size() >= kMaxPaths) hosts_.clear();
        hosts_[name] = host;
    }
    void Forget(const std::string& name) {
        std::lock_guard<std::mutex> guard(mutex_);
        hosts_.erase(name);
    }

private:
    static constexpr size_t kMaxPaths = 256;
    std::mutex mutex_;
    std::unordered_map<std::string, std::filesystem::path> hosts_;
};

KnownPaths& TheKnownPaths() {
    static KnownPaths* paths = new KnownPaths;
    return *paths;
}

bool IsFullPath(std::string_view name) {
    return name.size() > 2 && name[1] == ':' && (name[2] == '\\' || name[2] == '/');
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

DWORD ReadFromDisk(const std::string& name, LPCSTR section, LPCSTR key,
                   std::optional<std::string>& value) {
    KnownPaths& known = TheKnownPaths();
    bool full = IsFullPath(name);
    if (auto host = full ? known.Find(name) : std::nullopt) {
        DWORD error = ReadProfileKey(*host, section, key, value);
        if (!IsMissing(error)) return error;
        known.Forget(name);
    }
    machine::ResolvedPath path;
    if (DWORD error = ResolveProfile(name.c_str(), path)) return error;
    DWORD error = ReadProfileKey(path.host, section, key, value);
    if (full && !IsMissing(error)) known.Remember(name, path.host);
    return error;
}

// The stored value, cut at a NUL byte, since callers see a C string.
DWORD ReadValue(LPCSTR section, LPCSTR key, LPCSTR file, std::optional<std::string>& value) {
    DWORD error = ReadFromDisk(FullProfileName(file), section, key, value);
    if (value) value->resize(std::strlen(value->c_str()));
    return error;
}

// A leading signed decimal number; digits past 32 bits wrap, as the 9x
// reader's plain accumulation does.
UINT LeadingNumber(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    UINT n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        n = n * 10 + UINT(c - '0');
    }
    return negative ? 0u - n : n;
}

DWORD CopyOut(std::string_view text, LPSTR buffer, DWORD size) {
    DWORD n = DWORD(std::min<size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

}  // namespace
}  // namespace vyx::kernel32::profile

using namespace vyx::kernel32::profile;

// The default loses its trailing blanks, as documented. When the key is
// missing, the last error says why (ERROR_FILE_NOT_FOUND also for a missing key).
DWORD WINAPI GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue,
                                      LPSTR returnedString, DWORD size, LPCSTR fileName) {
    if (!returnedString || size == 0) return 0;
    returnedString[0] = '\0';
    if (!appName || !keyName || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    try {
        std::optional<std::string> value;
        DWORD error = ReadValue(appName, keyName, fileName, value);
        if (value) return CopyOut(*value, returnedString, size);
        std::string_view fallback = defaultValue ? defaultValue : "";
        while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t'))
            fallback.remove_suffix(1);
        SetLastError(error ? error : ERROR_FILE_NOT_FOUND);
        return CopyOut(fallback, returnedString, size);
    } catch (const std::exception&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        returnedString[0] = '\0';
        return 0;
    }
}

// The default comes back only when the key is missing; a value that is not a
// number reads as 0.
UINT WINAPI GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue,
                                  LPCSTR fileName) {
    if (!appName || !keyName || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return UINT(defaultValue);
    }
    try {
        std::optional<std::string> value;
        DWORD error = ReadValue(appName, keyName, fileName, value);
        if (value) return LeadingNumber(*value);
        SetLastError(error ? error : ERROR_FILE_NOT_FOUND);
    } catch (const std::exception&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return UINT(defaultValue);
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string,
                                       LPCSTR fileName) {
    if (!appName || !keyName || !string || !fileName || !IsWritableSection(appName) ||
        !IsWritableKey(keyName) || HasLineBreak(string)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    try {
        DWORD error = WriteUnderLock(fileName, [&](const std::filesystem::path& host) {
            return WriteProfileKey(host, appName, keyName, string);
        });
        if (error == 0) return TRUE;
        SetLastError(error);
    } catch (const std::exception&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return FALSE;
}
