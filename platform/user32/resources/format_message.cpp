// FormatMessageA for texts the caller supplies: inserts "%1" to "%99" and the
// escapes "%%", "%n", "%0", "%.", "%!" and "% ". Message tables of modules and
// of the system are not provided.
#include <cstdarg>
#include <string>

#include "kernel32/entry_guard.h"
#include "win32.h"

namespace {

// The inserted string number `n` (1-based), from an array of pointers or a
// variable argument list. A va_list can only be walked forward, so it is
// copied each time.
LPCSTR Insert(DWORD flags, va_list* arguments, unsigned n) {
    if (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY)
        return reinterpret_cast<LPCSTR>(reinterpret_cast<const DWORD_PTR*>(arguments)[n - 1]);
    va_list copy;
    va_copy(copy, *arguments);
    LPCSTR value = nullptr;
    for (unsigned i = 0; i < n; ++i) value = va_arg(copy, LPCSTR);
    va_end(copy);
    return value;
}

// Formats `pattern`; false when an insert is missing or has a format other than "!s!".
bool Format(LPCSTR pattern, DWORD flags, va_list* arguments, std::string& out) {
    for (const char* p = pattern; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        char c = *++p;
        if (c == '\0') break;
        if (c >= '1' && c <= '9') {
            unsigned n = static_cast<unsigned>(c - '0');
            if (p[1] >= '0' && p[1] <= '9') n = n * 10 + static_cast<unsigned>(*++p - '0');
            bool hasFormat = p[1] == '!';
            if (hasFormat && std::string(p + 1, 3) != "!s!") return false;
            if (flags & FORMAT_MESSAGE_IGNORE_INSERTS) {
                out += '%' + std::to_string(n) + (hasFormat ? "!s!" : "");
            } else {
                if (!arguments) return false;
                LPCSTR value = Insert(flags, arguments, n);
                out += value ? value : "(null)";
            }
            if (hasFormat) p += 3;
        } else if (c == 'n') {
            out += "\r\n";
        } else if (c == '0') {
            return true;
        } else {
            out += c;  // "%%", "%.", "%!", "% " and any other character stand for themselves
        }
    }
    return true;
}

}  // namespace

DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                            LPSTR buffer, DWORD size, va_list* arguments) try {
    (void)messageId;
    (void)languageId;
    if (!(flags & FORMAT_MESSAGE_FROM_STRING) || (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) ||
        !source || !buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string out;
    if (!Format(static_cast<LPCSTR>(source), flags, arguments, out)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (out.size() + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    out.copy(buffer, out.size());
    buffer[out.size()] = '\0';
    return static_cast<DWORD>(out.size());
} catch (...) {
    return vyx::kernel32::Failed(DWORD(0));
}
