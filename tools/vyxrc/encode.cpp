// Encodes resources in the byte layouts the platform stores them in.
#include <fstream>
#include <iterator>
#include <map>

#include "image.h"
#include "machine/codepages.h"
#include "win32.h"

namespace vyx::vyxrc {
namespace {

// Resource type numbers stored in each Blob's type field; each encoder below uses one of them.
constexpr uint16_t kTypeBitmap = 2, kTypeIcon = 3, kTypeMenu = 4, kTypeDialog = 5,
                   kTypeString = 6, kTypeAccelerator = 9, kTypeGroupIcon = 14,
                   kTypeToolBar = 241;

// Carries the resource text's line number so that EncodeResources can report "file:line: message".
struct EncodeError {
    int line;
    std::string message;
};

// UTF-8 to UTF-16; rejects malformed sequences rather than guessing.
std::u16string ToUtf16(const std::string& utf8, int line) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Counts continuation bytes from the lead byte: 0xxxxxxx none, 110xxxxx one, 1110xxxx two,
        // 11110xxx three; any other lead byte, such as a stray 10xxxxxx, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Refuses a sequence that would run past the string; for example, a two-byte lead as the
        // last byte leaves size - i = 1, which is <= 1.
        if (extra < 0 || utf8.size() - i <= size_t(extra))
            throw EncodeError{line, "text is not valid UTF-8"};
        // Keeps the lead byte's payload bits: 0x3F >> 1 = 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) throw EncodeError{line, "text is not valid UTF-8"};
            code = (code << 6) | (next & 0x3F);
        }
        i += extra + 1;
        // Code points from 0x10000 become a surrogate pair; U+1F600 less 0x10000 is 0xF600, giving
        // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

// Accumulates a resource's bytes little-endian: Word writes the low byte first, Dword the low word
// first, and Text ends with a zero word.
class Writer {
public:
    void Word(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void Dword(uint32_t v) {
        Word(static_cast<uint16_t>(v));
        Word(static_cast<uint16_t>(v >> 16));
    }
    void Text(const std::u16string& s) {
        for (char16_t c : s) Word(c);
        Word(0);
    }
    // Pads with zero bytes to a multiple of 4, counted from the start of this writer's bytes,
    // which is the start of the resource.
    void Align4() {
        while (bytes.size() % 4) bytes.push_back(0);
    }
    std::vector<uint8_t> bytes;
};

// A program reads a language's strings in that language's ANSI code page, so
// a character the code page lacks, or maps to another one, would show wrongly:
// refused here instead.
void CheckCodePage(const std::u16string& text, const StringEntry& s) {
    UINT codePage = machine::AnsiCodePageOfLanguage(s.language);
    // A code page of 0 from the lookup, or empty text, skips the check.
    if (codePage == 0 || text.empty()) return;
    auto wide = reinterpret_cast<const WCHAR*>(text.data());
    int count = static_cast<int>(text.size());
    std::string bytes(text.size() * 2, '\0');
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(codePage, 0, wide, count, bytes.data(),
                                static_cast<int>(bytes.size()), nullptr, &usedDefault);
    // No bytes out for non-empty text means the conversion itself failed.
    if (n <= 0)
        throw EncodeError{s.line, "code page " + std::to_string(codePage) + " is not available"};
    std::u16string back(text.size(), u'\0');
    int m = MultiByteToWideChar(codePage, 0, bytes.data(), n,
                                reinterpret_cast<WCHAR*>(back.data()), count);
    // usedDefault catches characters replaced by the default character; comparing the round trip
    // with the original catches characters that come back as another one.
    if (usedDefault || m != count || back != text)
        throw EncodeError{s.line, "text has characters that code page " +
                                      std::to_string(codePage) + " lacks"};
}

void EncodeStrings(const std::vector<StringEntry>& strings, std::vector<Blob>& out) {
    // One block of 16 counted strings per (language, id / 16).
    std::map<std::pair<uint16_t, uint16_t>, std::u16string[16]> blocks;
    for (const StringEntry& s : strings) {
        std::u16string text = ToUtf16(s.text, s.line);
        CheckCodePage(text, s);
        // String 35 lands in block 2, slot 3; a later entry with the same id and language would
        // overwrite the slot.
        blocks[{s.language, s.id / 16}][s.id % 16] = std::move(text);
    }
    for (auto& [key, texts] : blocks) {
        Writer w;
        for (const std::u16string& t : texts) {
            // All 16 slots are written as a length word followed by the units, without a
            // terminating zero; an empty slot is a single zero word.
            w.Word(static_cast<uint16_t>(t.size()));
            for (char16_t c : t) w.Word(c);
        }
        // The block's resource name is its number plus 1, so string 35 is in string resource 3.
        out.push_back({kTypeString, static_cast<uint16_t>(key.second + 1), key.first, w.bytes});
    }
}

void EncodeClass(Writer& w, const std::string& name, int line) {
    static const std::map<std::string, uint16_t> kAtoms = {
        {"button", 0x80}, {"edit", 0x81}, {"static", 0x82},
        {"listbox", 0x83}, {"scrollbar", 0x84}, {"combobox", 0x85}};
    // The lookup is case-sensitive: only these six lower-case names become 0xFFFF and an atom
    // word, so "Button" is written as text.
    if (auto it = kAtoms.find(name); it != kAtoms.end()) {
        w.Word(0xFFFF);
        w.Word(it->second);
    } else {
        w.Text(ToUtf16(name, line));
    }
}

Blob EncodeDialog(const DialogEntry& d) {
    Writer w;
    w.Dword(d.style);
    w.Dword(d.exStyle);
    w.Word(static_cast<uint16_t>(d.controls.size()));
    // Signed dialog units are written as their 16-bit two's-complement words; -1 becomes 0xFFFF.
    for (int16_t v : {d.x, d.y, d.cx, d.cy}) w.Word(static_cast<uint16_t>(v));
    w.Word(0);  // no menu
    w.Word(0);  // the dialog class
    w.Text(ToUtf16(d.caption, d.line));
    // Written only after a font line, which is also when the parser sets the set-font style bit
    // (0x0040) in the style written above.
    if (d.pointSize) {
        w.Word(d.pointSize);
        w.Text(ToUtf16(d.face, d.line));
    }
    for (const ControlEntry& c : d.controls) {
        // Each control starts on a 4-byte boundary of the resource, since the writer's bytes begin
        // at the template's start.
        w.Align4();
        w.Dword(c.style);
        w.Dword(c.exStyle);
        for (int16_t v : {c.x, c.y, c.cx, c.cy}) w.Word(static_cast<uint16_t>(v));
        w.Word(c.id);
        EncodeClass(w, c.className, d.line);
        // A numeric text is written like a class atom: 0xFFFF, then the identifier.
        if (c.textId) {
            w.Word(0xFFFF);
            w.Word(*c.textId);
        } else {
            w.Text(ToUtf16(c.text, d.line));
        }
        w.Word(0);  // no creation data
    }
    return {kTypeDialog, d.id, d.language, w.bytes};
}

// MENU layout: per item a flags word (MF_POPUP 0x10, MF_END 0x80 on a level's
// last item, MF_GRAYED 0x01, MF_CHECKED 0x08), the command unless a pop-up,
// the text; a pop-up's items follow it. A separator is command 0 without text.
void EncodeMenuItems(Writer& w, const std::vector<MenuItemEntry>& items, int line) {
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemEntry& item = items[i];
        // The last item of every level carries 0x80, including the last item of each pop-up's own
        // list.
        uint16_t flags = (item.grayed ? 0x01 : 0) | (item.checked ? 0x08 : 0) |
                         (i + 1 == items.size() ? 0x80 : 0);
        if (item.kind == MenuItemEntry::Popup) flags |= 0x10;
        w.Word(flags);
        if (item.kind != MenuItemEntry::Popup) w.Word(item.id);
        w.Text(ToUtf16(item.text, line));
        // Recursion places a pop-up's items right after its text; a pop-up with no items writes
        // nothing after its text.
        if (item.kind == MenuItemEntry::Popup) EncodeMenuItems(w, item.items, line);
    }
}

// MENUEX layout: per item, on a 4-byte boundary, type, state and command as
// 32-bit values, a word (0x80 last, 0x01 pop-up) and the text; a pop-up adds
// a help identifier, on a 4-byte boundary, before its items.
void EncodeMenuExItems(Writer& w, const std::vector<MenuItemEntry>& items, int line) {
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemEntry& item = items[i];
        w.Align4();
        w.Dword(item.kind == MenuItemEntry::Separator ? 0x800 : 0);
        w.Dword((item.grayed ? 0x03 : 0) | (item.checked ? 0x08 : 0));
        w.Dword(item.id);
        bool popup = item.kind == MenuItemEntry::Popup;
        w.Word(static_cast<uint16_t>((i + 1 == items.size() ? 0x80 : 0) | (popup ? 0x01 : 0)));
        w.Text(ToUtf16(item.text, line));
        if (!popup) continue;
        // The pop-up's help identifier, written as 0, is aligned again because the text before it
        // has any length.
        w.Align4();
        w.Dword(0);
        EncodeMenuExItems(w, item.items, line);
    }
}

Blob EncodeMenu(const MenuEntry& m) {
    // An empty menu is refused before any bytes are written.
    if (m.items.empty()) throw EncodeError{m.line, "menu without items"};
    Writer w;
    // The header words are 0 and 0 for MENU; for MENUEX they are 1 and 4, the 4 spanning the
    // 32-bit zero written next, after which the items begin.
    w.Word(m.extended ? 1 : 0);
    w.Word(m.extended ? 4 : 0);
    if (m.extended) {
        w.Dword(0);
        EncodeMenuExItems(w, m.items, m.line);
    } else {
        EncodeMenuItems(w, m.items, m.line);
    }
    return {kTypeMenu, m.id, m.language, w.bytes};
}

// Entries of four words: flags (FVIRTKEY and the modifiers; 0x80 on the
// last), key, command, padding.
Blob EncodeAccelerators(const AcceleratorTableEntry& a) {
    Writer w;
    for (size_t i = 0; i < a.entries.size(); ++i) {
        const AcceleratorEntry& e = a.entries[i];
        // For example, ctrl and shift on the last entry give 0x01 | 0x0C | 0x80 = 0x8D.
        w.Word(static_cast<uint16_t>(0x01 | e.modifiers | (i + 1 == a.entries.size() ? 0x80 : 0)));
        w.Word(e.key);
        w.Word(e.command);
        w.Word(0);
    }
    return {kTypeAccelerator, a.id, a.language, w.bytes};
}

// Version 1, button width and height, count, the commands (0: separator).
Blob EncodeToolBar(const ToolBarEntry& t) {
    Writer w;
    w.Word(1);
    w.Word(t.width);
    w.Word(t.height);
    w.Word(static_cast<uint16_t>(t.buttons.size()));
    // Separators are stored as command 0, which the parser refuses for buttons.
    for (uint16_t id : t.buttons) w.Word(id);
    return {kTypeToolBar, t.id, t.language, w.bytes};
}

// A file is recorded in inputs only once it opens, so the dependency list names every file that
// was read.
std::vector<uint8_t> ReadFile(const FileResource& f, std::vector<std::string>& inputs) {
    std::ifstream in(f.file, std::ios::binary);
    if (!in) throw EncodeError{f.line, "cannot read " + f.file.string()};
    inputs.push_back(f.file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    // The caller keeps at + 3 in range; the top byte is widened to uint32_t before the shift so
    // that a byte of 0x80 or more does not overflow int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// A bitmap resource is the file without its 14-byte file header.
Blob EncodeBitmap(const FileResource& f, std::vector<std::string>& inputs) {
    std::vector<uint8_t> file = ReadFile(f, inputs);
    // 54 bytes cover the 14-byte file header plus a 40-byte info header, and the header size field
    // at offset 14 must be at least 40.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || Le32(file, 14) < 40)
        throw EncodeError{f.line, f.file.string() + " is not a bitmap file"};
    return {kTypeBitmap, f.id, f.language, {file.begin() + 14, file.end()}};
}

// An icon file becomes one icon resource per image and a group directory that
// names them, as the platform stores icons.
void EncodeIcon(const FileResource& f, uint16_t& nextImageId, std::vector<Blob>& out,
                std::vector<std::string>& inputs) {
    std::vector<uint8_t> file = ReadFile(f, inputs);
    auto bad = [&] { return EncodeError{f.line, f.file.string() + " is not an icon file"}; };
    // An icon directory starts with reserved word 0 and type word 1; the image count follows at
    // offset 4.
    if (file.size() < 6 || file[0] || file[1] || file[2] != 1 || file[3]) throw bad();
    uint16_t count = static_cast<uint16_t>(file[4] | file[5] << 8);
    // Entries are 16 bytes each after the 6-byte header, so 3 images need at least 54 bytes.
    if (count == 0 || file.size() < 6 + 16u * count) throw bad();
    Writer group;
    group.Word(0);
    group.Word(1);
    group.Word(count);
    for (uint16_t i = 0; i < count; ++i) {
        size_t entry = 6 + 16u * i;
        uint32_t size = Le32(file, entry + 8), offset = Le32(file, entry + 12);
        // Compared as offset against the size, then size against what is left, so a huge size
        // cannot overflow a sum.
        if (offset > file.size() || size > file.size() - offset) throw bad();
        // One counter serves every icon of this call and continues from earlier texts, so no two
        // icon images share an identifier.
        uint16_t id = nextImageId++;
        // The group entry copies the file entry's first 12 bytes and puts the 2-byte image
        // identifier where the 4-byte file offset was.
        group.bytes.insert(group.bytes.end(), file.begin() + entry, file.begin() + entry + 12);
        group.Word(id);
        out.push_back({kTypeIcon, id, f.language,
                       {file.begin() + offset, file.begin() + offset + size}});
    }
    // The group directory follows its images and carries the icon's own identifier.
    out.push_back({kTypeGroupIcon, f.id, f.language, group.bytes});
}

}  // namespace

// Appends the resources of one parsed text to out, after any blobs that earlier texts left there.
bool EncodeResources(const ResourceSource& source, const std::string& file,
                     std::vector<Blob>& out, std::vector<std::string>& inputs,
                     std::string& error) {
    // Icon images of earlier resource texts keep their identifiers.
    uint16_t nextImageId = 1;
    // With images 1 to 3 from an earlier text, this text's first image becomes 4.
    for (const Blob& b : out)
        if (b.type == kTypeIcon && b.name >= nextImageId) nextImageId = b.name + 1;
    try {
        EncodeStrings(source.strings, out);
        for (const DialogEntry& d : source.dialogs) out.push_back(EncodeDialog(d));
        for (const MenuEntry& m : source.menus) out.push_back(EncodeMenu(m));
        for (const AcceleratorTableEntry& a : source.accelerators) out.push_back(EncodeAccelerators(a));
        for (const ToolBarEntry& t : source.toolbars) out.push_back(EncodeToolBar(t));
        for (const FileResource& f : source.files) {
            if (f.kind == FileResource::Bitmap)
                out.push_back(EncodeBitmap(f, inputs));
            else
                EncodeIcon(f, nextImageId, out, inputs);
        }
    } catch (const EncodeError& e) {
        // On failure, the blobs pushed before the error stay in out.
        error = file + ":" + std::to_string(e.line) + ": " + e.message;
        return false;
    }
    return true;
}

}  // namespace vyx::vyxrc
