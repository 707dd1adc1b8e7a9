#include <iconv.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "machine/paths.h"
#include "win32.h"

namespace {

constexpr char16_t kNoChar = 0xFFFF;   // a byte or pair without a character
constexpr uint16_t kNoBytes = 0xFFFF;  // a character without bytes (0xFF is never a lead byte)
constexpr char16_t kReplacement = 0xFFFD;

// One ANSI code page as tables, made once per process from the C library's
// converters: bytes to UTF-16 and back.
struct CodePageTable {
    UINT codePage = 0;
    bool doubleByte = false;
    std::array<char16_t, 256> single{};
    std::vector<char16_t> pairs;    // (lead << 8 | trail) -> character
    std::vector<uint16_t> reverse;  // character -> byte, or lead << 8 | trail

    bool IsLead(unsigned char b) const {
        return doubleByte && vyx::machine::IsLeadByte(codePage, b);
    }
};

const char* ConverterName(UINT codePage) {
    switch (codePage) {
        case 874:
            return "WINDOWS-874";
        case 932:
            return "WINDOWS-31J";
        case 936:
            return "CP936";
        case 949:
            return "CP949";
        case 950:
            return "CP950";
        case 1250:
            return "CP1250";
        case 1251:
            return "CP1251";
        case 1252:
            return "CP1252";
        case 1253:
            return "CP1253";
        case 1254:
            return "CP1254";
        case 1255:
            return "CP1255";
        case 1256:
            return "CP1256";
        case 1257:
            return "CP1257";
        default:
            return nullptr;
    }
}

// Converts one whole character; false unless all input became `outSize` bytes or fewer.
bool ConvertOne(iconv_t cd, const void* in, size_t inSize, unsigned char* out, size_t& outSize) {
    char* inPtr = static_cast<char*>(const_cast<void*>(in));
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = inSize, outLeft = outSize;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft)
        return false;
    outSize -= outLeft;
    return true;
}

char16_t Decode(iconv_t cd, const unsigned char* bytes, size_t n) {
    unsigned char out[8];
    size_t size = sizeof out;
    if (!ConvertOne(cd, bytes, n, out, size) || size != 2) return kNoChar;
    return static_cast<char16_t>(out[0] | out[1] << 8);
}

void FillForward(CodePageTable& t, iconv_t cd) {
    for (unsigned b = 0; b < 256; ++b) {
        unsigned char byte = static_cast<unsigned char>(b);
        t.single[b] = t.IsLead(byte) ? kNoChar : Decode(cd, &byte, 1);
        // Unassigned bytes of the 0x80-0x9F block stand for the control
        // characters of the same value, so that they survive a round trip.
        if (t.single[b] == kNoChar && !t.IsLead(byte) && b >= 0x80 && b <= 0x9F)
            t.single[b] = char16_t(b);
        if (!t.IsLead(byte)) continue;
        for (unsigned trail = 0x40; trail < 256; ++trail) {
            unsigned char pair[2] = {byte, static_cast<unsigned char>(trail)};
            t.pairs[b << 8 | trail] = Decode(cd, pair, 2);
        }
    }
}

void FillReverse(CodePageTable& t, iconv_t cd) {
    for (unsigned c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        unsigned char in[2] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8)};
        unsigned char out[8];
        size_t size = sizeof out;
        if (!ConvertOne(cd, in, 2, out, size)) continue;
        if (size == 1 && !t.IsLead(out[0])) t.reverse[c] = out[0];
        if (size == 2 && t.IsLead(out[0]))
            t.reverse[c] = static_cast<uint16_t>(out[0] << 8 | out[1]);
    }
    t.reverse[0] = 0;
    for (unsigned b = 0; b < 256; ++b)
        if (t.single[b] != kNoChar && t.reverse[t.single[b]] == kNoBytes)
            t.reverse[t.single[b]] = uint16_t(b);
}

std::unique_ptr<CodePageTable> BuildTable(UINT codePage) {
    const char* name = ConverterName(codePage);
    if (!name) return nullptr;
    iconv_t toWide = iconv_open("UTF-16LE", name);
    iconv_t fromWide = iconv_open(name, "UTF-16LE");
    std::unique_ptr<CodePageTable> t;
    if (toWide != reinterpret_cast<iconv_t>(-1) && fromWide != reinterpret_cast<iconv_t>(-1)) {
        t = std::make_unique<CodePageTable>();
        t->codePage = codePage;
        t->doubleByte = vyx::machine::IsLeadByte(codePage, 0x81);
        t->pairs.assign(t->doubleByte ? 0x10000 : 0, kNoChar);
        t->reverse.assign(0x10000, kNoBytes);
        FillForward(*t, toWide);
        FillReverse(*t, fromWide);
    }
    if (toWide != reinterpret_cast<iconv_t>(-1)) iconv_close(toWide);
    if (fromWide != reinterpret_cast<iconv_t>(-1)) iconv_close(fromWide);
    return t;
}

// The table of a code page, or null when the machine knows no such code page.
const CodePageTable* TableFor(UINT codePage) {
    static std::mutex mutex;
    static std::map<UINT, std::unique_ptr<CodePageTable>> tables;
    std::lock_guard<std::mutex> guard(mutex);
    auto it = tables.find(codePage);
    if (it == tables.end()) it = tables.emplace(codePage, BuildTable(codePage)).first;
    return it->second.get();
}

UINT ResolveCodePage(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_THREAD_ACP ? GetACP() : codePage;
}

// Collects output up to the caller's capacity; a unit that does not fit in
// whole is not written, and the count runs on so that the size is known.
template <typename T>
struct Sink {
    T* buffer;
    size_t capacity;
    size_t count = 0;
    bool overflow = false;

    void Put(const T* units, size_t n) {
        if (buffer && count + n <= capacity) {
            std::memcpy(buffer + count, units, n * sizeof(T));
        } else if (buffer) {
            overflow = true;
            capacity = count;  // nothing after a unit that did not fit
        }
        count += n;
    }
    // The platform's result: the size needed when asked, else the count written.
    int Result() const {
        if (overflow) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        return static_cast<int>(count);
    }
};

// Reads one UTF-8 sequence at s[i]; returns its code point, or -1 when malformed
// (then `used` bytes are skipped).
long DecodeUtf8(const unsigned char* s, size_t n, size_t i, size_t& used) {
    unsigned char b = s[i];
    used = 1;
    if (b < 0x80) return b;
    size_t length = 0;
    if (b >= 0xC2 && b <= 0xDF) length = 2;
    if (b >= 0xE0 && b <= 0xEF) length = 3;
    if (b >= 0xF0 && b <= 0xF4) length = 4;
    if (!length) return -1;
    long c = b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
            used = k;
            return -1;
        }
        c = c << 6 | (s[i + k] & 0x3F);
    }
    used = length;
    static const long kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    return c;
}

bool FromUtf8(const unsigned char* s, size_t n, DWORD flags, Sink<WCHAR>& out) {
    for (size_t i = 0, used = 0; i < n; i += used) {
        long c = DecodeUtf8(s, n, i, used);
        if (c < 0 && (flags & MB_ERR_INVALID_CHARS)) return false;
        if (c < 0) c = kReplacement;
        if (c >= 0x10000) {
            WCHAR pair[2] = {WCHAR(0xD800 + ((c - 0x10000) >> 10)),
                             WCHAR(0xDC00 + ((c - 0x10000) & 0x3FF))};
            out.Put(pair, 2);
        } else {
            WCHAR unit = WCHAR(c);
            out.Put(&unit, 1);
        }
    }
    return true;
}

bool FromTable(const CodePageTable& t, const unsigned char* s, size_t n, DWORD flags,
               Sink<WCHAR>& out) {
    for (size_t i = 0; i < n;) {
        char16_t c = t.single[s[i]];
        size_t used = 1;
        if (t.IsLead(s[i]) && i + 1 < n) {
            c = t.pairs[s[i] << 8 | s[i + 1]];
            // A pair without a character is skipped whole unless its second
            // byte cannot be a trail byte: that one starts the next character.
            used = c != kNoChar || s[i + 1] >= 0x40 ? 2 : 1;
        }
        if (c == kNoChar && (flags & MB_ERR_INVALID_CHARS)) return false;
        if (c == kNoChar) c = u'?';
        out.Put(&c, 1);
        i += used;
    }
    return true;
}

void ToUtf8(const WCHAR* s, size_t n, Sink<char>& out) {
    for (size_t i = 0; i < n; ++i) {
        unsigned long c = s[i];
        bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        } else if (high || low) {
            c = kReplacement;  // half a pair
        }
        char bytes[4];
        size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        static const unsigned char kLeadMark[] = {0, 0, 0xC0, 0xE0, 0xF0};
        for (size_t k = length - 1; k > 0; --k, c >>= 6) bytes[k] = char(0x80 | (c & 0x3F));
        bytes[0] = char(kLeadMark[length] | c);
        out.Put(bytes, length);
    }
}

// The default character as bytes: the caller's (one character, which may be
// double-byte) or the code page's "?".
std::string DefaultBytes(const CodePageTable& t, LPCSTR defaultChar) {
    if (!defaultChar || !*defaultChar) return "?";
    size_t n = t.IsLead(static_cast<unsigned char>(defaultChar[0])) && defaultChar[1] ? 2 : 1;
    return std::string(defaultChar, n);
}

// No best-fit mapping: a character without an exact counterpart in the code
// page becomes the default character.
bool ToTable(const CodePageTable& t, const WCHAR* s, size_t n, const std::string& fallback,
             Sink<char>& out) {
    bool usedDefault = false;
    for (size_t i = 0; i < n; ++i) {
        uint16_t code = t.reverse[s[i]];
        if (code == kNoBytes) {
            usedDefault = true;
            out.Put(fallback.data(), fallback.size());
        } else if (code > 0xFF) {
            char pair[2] = {char(code >> 8), char(code & 0xFF)};
            out.Put(pair, 2);
        } else {
            char byte = char(code);
            out.Put(&byte, 1);
        }
    }
    return usedDefault;
}

}  // namespace

UINT WINAPI GetACP(void) {
    return vyx::machine::Current().Desc().codePage;
}

BOOL WINAPI IsDBCSLeadByte(BYTE byte) try {
    return vyx::machine::IsLeadByte(GetACP(), byte);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteStr, int multiByteCount,
                               LPWSTR wideCharStr, int wideCharCount) try {
    codePage = ResolveCodePage(codePage);
    if (!multiByteStr || multiByteCount == 0 || multiByteCount < -1 || wideCharCount < 0 ||
        (wideCharCount > 0 && !wideCharStr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Composition is not built: every text of the machine is precomposed.
    DWORD allowed = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS
                                        : MB_PRECOMPOSED | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
    if (flags & ~allowed) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const CodePageTable* table = codePage == CP_UTF8 ? nullptr : TableFor(codePage);
    if (codePage != CP_UTF8 && !table) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = multiByteCount == -1 ? std::strlen(multiByteStr) + 1 : size_t(multiByteCount);
    auto* bytes = reinterpret_cast<const unsigned char*>(multiByteStr);
    Sink<WCHAR> out{wideCharCount ? wideCharStr : nullptr, size_t(wideCharCount)};
    bool ok = table ? FromTable(*table, bytes, n, flags, out) : FromUtf8(bytes, n, flags, out);
    if (!ok) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return out.Result();
} catch (...) {
    return vyx::kernel32::Failed(0);
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideCharStr, int wideCharCount,
                               LPSTR multiByteStr, int multiByteCount, LPCSTR defaultChar,
                               LPBOOL usedDefaultChar) try {
    codePage = ResolveCodePage(codePage);
    bool utf8 = codePage == CP_UTF8;
    if (!wideCharStr || wideCharCount == 0 || wideCharCount < -1 || multiByteCount < 0 ||
        (multiByteCount > 0 && !multiByteStr) || (utf8 && (defaultChar || usedDefaultChar))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Texts are taken as precomposed, so a composite check changes nothing.
    DWORD allowed = utf8 ? 0
                         : WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR |
                               WC_NO_BEST_FIT_CHARS;
    if (flags & ~allowed) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const CodePageTable* table = utf8 ? nullptr : TableFor(codePage);
    if (!utf8 && !table) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = wideCharCount == -1 ? std::char_traits<WCHAR>::length(wideCharStr) + 1
                                   : size_t(wideCharCount);
    Sink<char> out{multiByteCount ? multiByteStr : nullptr, size_t(multiByteCount)};
    if (table) {
        bool used = ToTable(*table, wideCharStr, n, DefaultBytes(*table, defaultChar), out);
        if (usedDefaultChar) *usedDefaultChar = used;
    } else {
        ToUtf8(wideCharStr, n, out);
    }
    return out.Result();
} catch (...) {
    return vyx::kernel32::Failed(0);
}
