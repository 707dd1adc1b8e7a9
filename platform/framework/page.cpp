// Property pages: a page's template with the sheet's font.
#include "framework/page.h"

#include <cstring>

namespace {

// Bytes of a name or ordinal field (0; 0xFFFF then an ordinal; a string).
size_t FieldSize(const BYTE* data, size_t at, size_t size) {
    if (at + 2 > size) return 0;
    WORD first;
    std::memcpy(&first, data + at, 2);
    if (first == 0) return 2;
    if (first == 0xFFFF) return at + 4 <= size ? 4 : 0;
    for (size_t i = at; i + 2 <= size; i += 2) {
        WORD c;
        std::memcpy(&c, data + i, 2);
        if (c == 0) return i + 2 - at;
    }
    return 0;
}

void AlignTo4(std::vector<BYTE>& out) {
    while (out.size() % 4) out.push_back(0);
}

// The face as UTF-16 (the platform's template text); faces are ASCII names.
void AppendFace(std::vector<BYTE>& out, const std::string& face) {
    for (char c : face) {
        out.push_back(static_cast<BYTE>(c));
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(0);
}

}  // namespace

std::vector<BYTE> CPropertyPageWindow::TemplateWithFont(const std::string& face,
                                                        WORD pointSize) const {
    HRSRC found = FindResourceA(Resources(), MAKEINTRESOURCEA(TemplateId()), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(Resources(), found) : nullptr;
    const BYTE* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    size_t size = found ? SizeofResource(Resources(), found) : 0;
    if (!data || size < sizeof(DLGTEMPLATE)) return {};

    DLGTEMPLATE header;
    std::memcpy(&header, data, sizeof header);
    size_t at = sizeof header;
    for (int field = 0; field < 3; ++field) {  // menu, class, caption
        size_t n = FieldSize(data, at, size);
        if (!n) return {};
        at += n;
    }
    size_t namesEnd = at;
    if (header.style & DS_SETFONT) {
        size_t n = FieldSize(data, at + 2, size);
        if (!n) return {};
        at += 2 + n;
    }
    size_t itemsStart = (at + 3) & ~size_t{3};

    header.style |= DS_SETFONT;
    std::vector<BYTE> out(reinterpret_cast<const BYTE*>(&header),
                          reinterpret_cast<const BYTE*>(&header) + sizeof header);
    out.insert(out.end(), data + sizeof header, data + namesEnd);
    out.push_back(static_cast<BYTE>(pointSize & 0xFF));
    out.push_back(static_cast<BYTE>(pointSize >> 8));
    AppendFace(out, face);
    // Items keep their alignment: they start, and lie, on 4-byte boundaries.
    AlignTo4(out);
    if (itemsStart < size) out.insert(out.end(), data + itemsStart, data + size);
    return out;
}
