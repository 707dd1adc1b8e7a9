// Reading dialog templates: 16-bit fields, UTF-16 texts, items on 4-byte
// boundaries from the start of the template.
#include <cstring>

#include "dialog_internal.h"
#include "user32/resources/resources_internal.h"

namespace vyx::user32 {
namespace {

// Reads little-endian fields from the start of the data. Once a read runs past the end, ok_ stays
// false and every later read gives 0.
class Reader {
public:
    Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}

    bool Ok() const { return ok_; }
    WORD Word() {
        if (pos_ + 2 > size_) {
            ok_ = false;
            return 0;
        }
        // Low byte first: the bytes 0x34, 0x12 give 0x1234.
        WORD v = static_cast<WORD>(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    DWORD Dword() {
        DWORD low = Word();
        return low | DWORD(Word()) << 16;
    }
    short Short() { return static_cast<short>(Word()); }
    std::string Text() {
        std::u16string wide;
        // Stops at a zero word or at the end of the data, then converts the text to the ANSI code
        // page.
        for (WORD c = Word(); ok_ && c; c = Word()) wide += static_cast<char16_t>(c);
        return Utf16ToCodePage(wide.data(), wide.size(), CP_ACP);
    }
    // A field that is empty (0), an ordinal (0xFFFF, id) or a text.
    std::string TextOrOrdinal(std::optional<WORD>& ordinal) {
        // Peeks without consuming anything. A first word of 0 reads as an empty text.
        if (pos_ + 2 <= size_ && data_[pos_] == 0xFF && data_[pos_ + 1] == 0xFF) {
            Word();
            ordinal = Word();
            return {};
        }
        return Text();
    }
    // Aligned from the start of the data, which must therefore be the start of the template:
    // position 30 becomes 32.
    void Align4() { pos_ = (pos_ + 3) & ~size_t(3); }

private:
    const BYTE* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

std::string ClassOfAtom(WORD atom) {
    switch (atom) {
        case 0x80: return "Button";
        case 0x81: return "Edit";
        case 0x82: return "Static";
        case 0x83: return "ListBox";
        case 0x84: return "ScrollBar";
        case 0x85: return "ComboBox";
        default: return "#" + std::to_string(atom);
    }
}

}  // namespace

bool ParseDialogTemplate(const BYTE* data, size_t size, DialogTemplate& t) {
    Reader r(data, size);
    t.style = r.Dword();
    t.exStyle = r.Dword();
    WORD count = r.Word();
    t.x = r.Short();
    t.y = r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    std::optional<WORD> ordinal;
    // Both values are read only to step over them; the ordinal is discarded.
    r.TextOrOrdinal(ordinal);  // menu: dialogs of the system have none
    r.TextOrOrdinal(ordinal);  // class: always the dialog class here
    t.caption = r.Text();
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        t.face = r.Text();
    }
    // A failed read stops the loop; the items read so far stay in t, and false is returned.
    for (WORD i = 0; i < count && r.Ok(); ++i) {
        r.Align4();
        DialogItem item;
        item.style = r.Dword();
        item.exStyle = r.Dword();
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        item.id = r.Word();
        std::optional<WORD> atom;
        item.className = r.TextOrOrdinal(atom);
        // The predefined atoms 0x80 to 0x85 become class names, and any other atom becomes "#" and
        // its number.
        if (atom) item.className = ClassOfAtom(*atom);
        item.text = r.TextOrOrdinal(item.textId);
        WORD extra = r.Word();
        // The creation data is skipped in whole words: 3 bytes skip (3 + 1) / 2 = 2 words.
        for (WORD k = 0; k < (extra + 1) / 2; ++k) r.Word();
        t.items.push_back(std::move(item));
    }
    return r.Ok();
}

}  // namespace vyx::user32
