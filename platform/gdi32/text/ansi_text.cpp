#include "ansi_text.h"

#include "machine/paths.h"

namespace vyx::gdi32 {

// A lead byte with a byte after it that can end a pair makes one character,
// as the code page conversion reads it.
void DecodeAnsi(const char* text, int count, AnsiText& out) {
    out.chars.clear();
    out.bytes.clear();
    if (!text || count <= 0) return;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    UINT codePage = GetACP();
    for (int i = 0; i < count;) {
        BYTE n = machine::IsLeadByte(codePage, s[i]) && i + 1 < count && s[i + 1] >= 0x40 ? 2 : 1;
        out.bytes.push_back(n);
        i += n;
    }
    out.chars.resize(out.bytes.size());
    int made = MultiByteToWideChar(CP_ACP, 0, text, count, out.chars.data(), int(out.chars.size()));
    if (made == int(out.chars.size())) return;
    // The conversion read the pairs differently: one character at a time.
    for (size_t k = 0, at = 0; k < out.bytes.size(); at += out.bytes[k++]) {
        WCHAR c = u'?';
        MultiByteToWideChar(CP_ACP, 0, text + at, out.bytes[k], &c, 1);
        out.chars[k] = c;
    }
}

}  // namespace vyx::gdi32
