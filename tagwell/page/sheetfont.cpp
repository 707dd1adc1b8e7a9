/*
 * Reads the font that comctl32's property-sheet dialog template declares by walking the template's
 * bytes: the fixed DLGTEMPLATE header, then the menu, class and caption fields, then a point size
 * and face name. The point size and face name are present only when the header's style has
 * DS_SETFONT.
 */
#include "sheetfont.h"

#include <cstring>

namespace {

constexpr WORD kSheetTemplate = 1006;

// Bytes of a template's name-or-ordinal field at `at`; 0 when damaged.
size_t FieldSize(const BYTE* data, size_t at, size_t size) {
    if (at + 2 > size) return 0;
    WORD first;
    std::memcpy(&first, data + at, 2);
    if (first == 0) return 2;
    // A 0xFFFF marker is followed by a 16-bit ordinal, so the field takes 4 bytes. Any other first
    // unit starts a zero-terminated UTF-16 string: for example, "Ab" followed by its terminator
    // takes 6 bytes.
    if (first == 0xFFFF) return at + 4 <= size ? 4 : 0;
    for (size_t i = at; i + 2 <= size; i += 2) {
        WORD c;
        std::memcpy(&c, data + i, 2);
        if (c == 0) return i + 2 - at;
    }
    return 0;
}

}  // namespace

bool PropertySheetFont(std::string& face, WORD& pointSize) {
    HMODULE comctl = GetModuleHandleA("comctl32.dll");
    HRSRC found = FindResourceA(comctl, MAKEINTRESOURCEA(kSheetTemplate), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(comctl, found) : nullptr;
    const BYTE* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    size_t size = found ? SizeofResource(comctl, found) : 0;
    if (!data || size < sizeof(DLGTEMPLATE)) return false;
    DLGTEMPLATE header;
    std::memcpy(&header, data, sizeof header);
    if (!(header.style & DS_SETFONT)) return false;
    size_t at = sizeof header;
    for (int field = 0; field < 3; ++field) {  // menu, class, caption
        size_t n = FieldSize(data, at, size);
        if (!n) return false;
        at += n;
    }
    // The point size occupies the 2 bytes at `at`, so the face-name field starts 2 bytes later.
    // Even an empty face has its 2-byte terminator.
    size_t n = FieldSize(data, at + 2, size);
    if (n < 2) return false;
    std::memcpy(&pointSize, data + at, 2);
    face.clear();
    // The loop stops before the terminator and keeps only the low byte of each UTF-16 unit.
    for (size_t i = at + 2; i + 2 < at + 2 + n; i += 2) face += static_cast<char>(data[i]);
    return true;
}
