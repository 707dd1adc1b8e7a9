// String tables: blocks of 16 counted UTF-16 strings, delivered in the ANSI
// code page of the block's language.
#include "kernel32/entry_guard.h"
#include "machine/paths.h"
#include "resources_internal.h"

namespace user32 = vyx::user32;

namespace {

// Copies at most max - 1 bytes and never splits a double-byte character.
int CopyTruncated(const std::string& text, LPSTR buffer, int max, UINT codePage) {
    size_t room = static_cast<size_t>(max - 1), n = 0;
    while (n < text.size()) {
        size_t width =
            vyx::machine::IsLeadByte(codePage, static_cast<unsigned char>(text[n])) ? 2 : 1;
        if (n + width > room) break;
        n += width;
    }
    text.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace

// A language without the block falls back to another language's block as a
// whole, as the platform does: strings are never mixed within one block.
int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) try {
    if (!buffer || bufferMax <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    buffer[0] = '\0';
    if (id > 0xFFFF) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    user32::FoundResource block;
    if (DWORD error = user32::FindModuleResource(instance, 6, static_cast<WORD>(id / 16 + 1),
                                                 block)) {
        SetLastError(error);
        return 0;
    }
    const BYTE* p = block.data;
    const BYTE* end = block.data + block.size;
    for (UINT skip = id % 16; skip > 0 && p + 2 <= end; --skip) p += 2 + 2 * (p[0] | p[1] << 8);
    size_t length = p + 2 <= end ? (p[0] | p[1] << 8) : 0;
    if (p + 2 + 2 * length > end) length = 0;
    if (length == 0) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    std::u16string text(length, u'\0');
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(p[2 + 2 * i] | p[3 + 2 * i] << 8);
    UINT codePage = user32::CodePageForLanguage(block.language);
    return CopyTruncated(user32::Utf16ToCodePage(text.data(), length, codePage), buffer, bufferMax,
                         codePage);
} catch (...) {
    return vyx::kernel32::Failed(0);
}
