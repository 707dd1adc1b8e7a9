#include <cstdlib>

#include "kernel32/entry_guard.h"
#include "win32.h"

namespace {

constexpr int kBuiltTests = IS_TEXT_UNICODE_ASCII16 | IS_TEXT_UNICODE_REVERSE_ASCII16 |
                            IS_TEXT_UNICODE_STATISTICS | IS_TEXT_UNICODE_REVERSE_STATISTICS |
                            IS_TEXT_UNICODE_SIGNATURE | IS_TEXT_UNICODE_REVERSE_SIGNATURE |
                            IS_TEXT_UNICODE_ODD_LENGTH | IS_TEXT_UNICODE_NULL_BYTES;

// Every unit is a 7-bit character in one byte and zero in the other, and not
// all of them are zero: plain text in 16-bit form.
bool IsAscii16(const BYTE* b, size_t units, int low) {
    bool text = false;
    for (size_t i = 0; i < units; ++i) {
        BYTE lo = b[2 * i + low], hi = b[2 * i + 1 - low];
        if (hi != 0 || lo >= 0x80) return false;
        text = text || lo != 0;
    }
    return text;
}

// Text in one script keeps the high byte of its units almost constant while
// the low byte moves; in 8-bit text both bytes of a pair move alike. Trailing
// terminators are no text and would weigh as a jump of the high byte.
int Statistics(const BYTE* b, size_t units) {
    while (units > 2 && b[2 * units - 2] == 0 && b[2 * units - 1] == 0) --units;
    if (units < 2) return 0;
    long loMoves = 0, hiMoves = 0;
    for (size_t i = 1; i < units; ++i) {
        loMoves += std::labs(long(b[2 * i]) - b[2 * i - 2]);
        hiMoves += std::labs(long(b[2 * i + 1]) - b[2 * i - 1]);
    }
    if (hiMoves * 3 < loMoves) return IS_TEXT_UNICODE_STATISTICS;
    if (loMoves * 3 < hiMoves) return IS_TEXT_UNICODE_REVERSE_STATISTICS;
    return 0;
}

int RunTests(const BYTE* b, size_t size) {
    int passed = 0;
    for (size_t i = 0; i < size; ++i)
        if (b[i] == 0) passed |= IS_TEXT_UNICODE_NULL_BYTES;
    if (size % 2) return passed | IS_TEXT_UNICODE_ODD_LENGTH;  // no 16-bit text
    size_t units = size / 2;
    if (IsAscii16(b, units, 0)) passed |= IS_TEXT_UNICODE_ASCII16;
    if (IsAscii16(b, units, 1)) passed |= IS_TEXT_UNICODE_REVERSE_ASCII16;
    if (b[0] == 0xFF && b[1] == 0xFE) passed |= IS_TEXT_UNICODE_SIGNATURE;
    if (b[0] == 0xFE && b[1] == 0xFF) passed |= IS_TEXT_UNICODE_REVERSE_SIGNATURE;
    return passed | Statistics(b, units);
}

}  // namespace

// True when the requested tests find UTF-16 in the machine's byte order and
// none finds it reversed or not 16-bit at all. `result` brings the tests to
// run (all when null) and takes back those that passed.
BOOL WINAPI IsTextUnicode(const VOID* buffer, int size, LPINT result) try {
    int tests = result ? *result : kBuiltTests;
    int passed = buffer && size > 0 ? RunTests(static_cast<const BYTE*>(buffer), size_t(size)) : 0;
    passed &= tests;
    if (result) *result = passed;
    return (passed & IS_TEXT_UNICODE_UNICODE_MASK) &&
           !(passed & (IS_TEXT_UNICODE_REVERSE_MASK | IS_TEXT_UNICODE_NOT_UNICODE_MASK));
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
