// GetPrivateProfileStringA, GetPrivateProfileIntA, WritePrivateProfileStringA.
// The system reads and writes one key at a time and never asks for listings,
// deletions or flushes (NULL section, key or value): those are refused.
#include <cstring>
#include <string>
#include <string_view>

#include "profile_cache.h"
#include "profile_names.h"
#include "profile_text.h"
#include "win32.h"

namespace vyx::kernel32::profile {
namespace {

// Finds the key and hands its value, cut at a NUL byte since callers see a C
// string, to `take`. 0 when found, else why not (ERROR_FILE_NOT_FOUND also for
// a missing section or key).
template <typename Take>
DWORD ReadValue(LPCSTR section, LPCSTR key, LPCSTR file, Take take) {
    bool found = false;
    DWORD error = ReadProfile(file, [&](const ProfileText& text) {
        if (auto value = text.Find(section, key)) {
            found = true;
            take(value->substr(0, value->find('\0')));
        }
    });
    return found ? 0 : error ? error : ERROR_FILE_NOT_FOUND;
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
        DWORD copied = 0;
        DWORD error = ReadValue(appName, keyName, fileName, [&](std::string_view value) {
            copied = CopyOut(value, returnedString, size);
        });
        if (error == 0) return copied;
        std::string_view fallback = defaultValue ? defaultValue : "";
        while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t'))
            fallback.remove_suffix(1);
        SetLastError(error);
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
        UINT number = 0;
        DWORD error = ReadValue(appName, keyName, fileName,
                                [&](std::string_view value) { number = LeadingNumber(value); });
        if (error == 0) return number;
        SetLastError(error);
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
        DWORD error = EditProfile(
            fileName, [&](ProfileText& text) { text.Set(appName, keyName, string); });
        if (error == 0) return TRUE;
        SetLastError(error);
    } catch (const std::exception&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return FALSE;
}
