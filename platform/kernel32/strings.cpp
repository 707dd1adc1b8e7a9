#include <cstring>

#include "machine/machine.h"
#include "machine/paths.h"
#include "win32.h"

namespace {

// The sort weight of one character, case folded: symbols and punctuation,
// then digits, then letters, then the code page's other single-byte
// characters, then double-byte characters; each group in code order.
unsigned PrimaryWeight(const unsigned char* ch, size_t size) {
    if (size == 2) return 0x10000u | unsigned(ch[0]) << 8 | ch[1];
    unsigned c = ch[0];
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c >= 'a' && c <= 'z') return 0x300 + c;
    if (c >= '0' && c <= '9') return 0x200 + c;
    if (c >= 0x80) return 0x400 + c;
    return 0x100 + c;
}

// Compares as the platform's word sort does for the texts of the system: case
// is ignored first; `caseSensitive` then puts the first lower-case letter of
// two otherwise equal texts before the upper-case one. Other languages' letter
// order and the word sort's special treatment of hyphens are not built.
int Compare(LPCSTR a, LPCSTR b, bool caseSensitive) {
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    UINT codePage = vyx::machine::Current().Desc().codePage;
    auto* x = reinterpret_cast<const unsigned char*>(a);
    auto* y = reinterpret_cast<const unsigned char*>(b);
    int caseOrder = 0;
    while (*x || *y) {
        size_t nx = vyx::machine::IsLeadByte(codePage, *x) && x[1] ? 2 : 1;
        size_t ny = vyx::machine::IsLeadByte(codePage, *y) && y[1] ? 2 : 1;
        unsigned wx = *x ? PrimaryWeight(x, nx) : 0, wy = *y ? PrimaryWeight(y, ny) : 0;
        if (wx != wy) return wx < wy ? -1 : 1;
        if (!caseOrder && *x != *y) caseOrder = *x > *y ? -1 : 1;  // 'a' (0x61) before 'A' (0x41)
        x += nx;
        y += ny;
    }
    return caseSensitive ? caseOrder : 0;
}

}  // namespace

int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) {
    return Compare(a, b, false);
}

int WINAPI lstrcmpA(LPCSTR a, LPCSTR b) {
    return Compare(a, b, true);
}

int WINAPI lstrlenA(LPCSTR s) {
    return s ? static_cast<int>(std::strlen(s)) : 0;
}

// (number * numerator) / denominator, rounded half away from zero; -1 when
// the denominator is zero or the result does not fit.
int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    LONGLONG product = LONGLONG(number) * numerator;
    LONGLONG magnitude = product < 0 ? -product : product;
    LONGLONG divisor = denominator < 0 ? -LONGLONG(denominator) : denominator;
    LONGLONG result = (magnitude + divisor / 2) / divisor;
    if ((product < 0) != (denominator < 0)) result = -result;
    if (result > 2147483647LL || result < -2147483647LL) return -1;
    return static_cast<int>(result);
}
