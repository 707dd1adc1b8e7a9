// Class identifiers as text: "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
#include "kernel32/entry_guard.h"
#include "win32.h"

namespace {

// 38 characters are 32 hex digits, 4 dashes and 2 braces.
constexpr int kGuidChars = 38;  // without the terminator

int HexDigit(OLECHAR c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The 16 bytes of the text in the order they are written, or false.
bool ParseBytes(LPCOLESTR text, BYTE bytes[16]) {
    // With "{" at 0, the groups of 8, 4, 4, 4 and 12 digits put the dashes at 9, 14, 19 and 24 and
    // "}" at 37.
    static const int dashes[] = {9, 14, 19, 24};
    // Requiring the terminator at 38 refuses longer text. The caller has already checked that none
    // of the first 38 characters ends the string, so reading index 38 stays inside it.
    if (text[0] != u'{' || text[kGuidChars - 1] != u'}' || text[kGuidChars] != 0) return false;
    int at = 1, count = 0;
    while (at < kGuidChars - 1) {
        if (at == dashes[0] || at == dashes[1] || at == dashes[2] || at == dashes[3]) {
            if (text[at++] != u'-') return false;
            continue;
        }
        // Each byte takes two digits, high first, so the bytes come out in the order they appear
        // in the text.
        int high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
        if (high < 0 || low < 0) return false;
        bytes[count++] = BYTE(high * 16 + low);
        at += 2;
    }
    return count == 16;
}

}  // namespace

HRESULT WINAPI CLSIDFromString(LPCOLESTR text, LPCLSID clsid) try {
    if (!clsid) return E_INVALIDARG;
    *clsid = CLSID{};
    if (!text) return S_OK;  // a null text is the null class
    // Stops at an early terminator before ParseBytes reads positions up to 38, so short text is
    // refused without reading past its end.
    for (int i = 0; i < kGuidChars; ++i)
        if (!text[i]) return CO_E_CLASSSTRING;
    BYTE b[16];
    if (!ParseBytes(text, b)) return CO_E_CLASSSTRING;
    // The first four bytes form Data1 with the first byte highest, so "000214E8" gives 0x000214E8;
    // Data2 and Data3 are read the same way from two bytes each.
    clsid->Data1 = DWORD(b[0]) << 24 | DWORD(b[1]) << 16 | DWORD(b[2]) << 8 | b[3];
    clsid->Data2 = WORD(b[4] << 8 | b[5]);
    clsid->Data3 = WORD(b[6] << 8 | b[7]);
    for (int i = 0; i < 8; ++i) clsid->Data4[i] = b[8 + i];
    return S_OK;
} catch (...) {
    return vyx::kernel32::FailedWithHresult();
}

int WINAPI StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity) try {
    // The text needs 39 slots with its terminator, so a capacity of 38 or less returns 0 and
    // writes nothing.
    if (!text || capacity <= kGuidChars) return 0;
    BYTE b[16] = {BYTE(guid.Data1 >> 24), BYTE(guid.Data1 >> 16), BYTE(guid.Data1 >> 8),
                  BYTE(guid.Data1),       BYTE(guid.Data2 >> 8),  BYTE(guid.Data2),
                  BYTE(guid.Data3 >> 8),  BYTE(guid.Data3)};
    for (int i = 0; i < 8; ++i) b[8 + i] = guid.Data4[i];
    static const char digits[] = "0123456789ABCDEF";
    int at = 0;
    text[at++] = u'{';
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text[at++] = u'-';
        text[at++] = OLECHAR(digits[b[i] >> 4]);
        text[at++] = OLECHAR(digits[b[i] & 15]);
    }
    text[at++] = u'}';
    text[at++] = 0;
    // The count returned includes the terminator: 39.
    return at;
} catch (...) {
    return vyx::kernel32::Failed(0);
}
