/*
 * Converts between the machine's code page and UTF-16LE for the NT family's registry text, using
 * MultiByteToWideChar and WideCharToMultiByte with strict flags so that a character is never
 * replaced silently. Raw bytes become char16_t units, low byte first, and back again. A whole file
 * gains or loses the FF FE mark, and on the way out each LF gets a CR before it. Every conversion
 * returns false rather than lose data.
 */
#include "regedit_unicode.h"

#include "win32.h"

namespace vyx::advapi32 {
namespace {

// Pairs bytes low byte first, so 41 00 becomes u'A'. An odd last byte would be dropped, which is
// why WideBytesToCodePage checks that the count is even first.
std::u16string FromBytes(std::string_view wide) {
    std::u16string out(wide.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = char16_t(static_cast<unsigned char>(wide[2 * i]) |
                          static_cast<unsigned char>(wide[2 * i + 1]) << 8);
    return out;
}

std::string ToBytes(std::u16string_view wide) {
    std::string out;
    out.reserve(wide.size() * 2);
    for (char16_t c : wide) {
        out += char(c & 0xff);
        out += char(c >> 8);
    }
    return out;
}

bool ToWide(std::string_view text, UINT codePage, std::u16string& out) {
    out.clear();
    if (text.empty()) return true;
    // The first call passes no buffer and only asks for the length. MB_ERR_INVALID_CHARS makes a
    // bad sequence fail instead of becoming a replacement character.
    int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), int(text.size()),
                                nullptr, 0);
    if (n <= 0) return false;
    out.resize(size_t(n));
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), int(text.size()),
                               out.data(), n) == n;
}

bool FromWide(std::u16string_view wide, UINT codePage, std::string& out) {
    out.clear();
    if (wide.empty()) return true;
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS together with usedDefault turns any character without an exact form in
    // the code page into a failure, not a '?' or a lookalike.
    int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()),
                                nullptr, 0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return false;
    out.resize(size_t(n));
    return WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()),
                               out.data(), n, nullptr, &usedDefault) == n &&
           !usedDefault;
}

}  // namespace

bool IsTextType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

bool HasUnicodeMark(std::string_view bytes) { return bytes.starts_with("\xff\xfe"); }

bool WideBytesToCodePage(std::string_view wide, UINT codePage, std::string& out) {
    return wide.size() % 2 == 0 && FromWide(FromBytes(wide), codePage, out);
}

bool CodePageToWideBytes(std::string_view text, UINT codePage, std::string& out) {
    std::u16string wide;
    std::string back;
    // Text that decodes but encodes back to different bytes would not be read back the same, so it
    // is refused.
    if (!ToWide(text, codePage, wide) || !FromWide(wide, codePage, back) || back != text)
        return false;
    out = ToBytes(wide);
    return true;
}

bool DecodeUnicodeFile(std::string_view bytes, UINT codePage, std::string& text) {
    if (!HasUnicodeMark(bytes)) return false;
    return WideBytesToCodePage(bytes.substr(2), codePage, text);
}

bool EncodeUnicodeFile(std::string_view text, UINT codePage, std::string& bytes) {
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    // For example, "a\nb" becomes "a\r\nb". The reserve adds room for one CR per 16 bytes.
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::string wide;
    if (!CodePageToWideBytes(crlf, codePage, wide)) return false;
    bytes = "\xff\xfe" + wide;
    return true;
}

}  // namespace vyx::advapi32
