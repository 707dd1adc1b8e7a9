// Menus from MENU (version 0) and MENUEX (version 1) templates. A damaged
// template makes no menu: the parser checks every read against its end.
#include <optional>

#include "kernel32/entry_guard.h"
#include "menu_table.h"
#include "user32/resources/resources_internal.h"

namespace user32 = vyx::user32;

namespace {

// Bits of the MENUEX word that follows an item's id: one marks the level's last item, the other an
// item that holds a pop-up menu.
constexpr WORD kExLast = 0x80, kExPopup = 0x01;

// A cursor over the template bytes. Each read checks how many bytes are left and yields nothing
// rather than reading past the end. A failed Word leaves the position unchanged.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, size_t size, UINT codePage)
        : data_(data), size_(size), codePage_(codePage) {}

    std::optional<WORD> Word() {
        // The test pos_ > size_ comes first because Align4 can carry the position past the end.
        // With size 10 and pos 9, Align4 gives 12, and size_ - pos_ alone would wrap to a huge
        // number.
        if (!data_ || pos_ > size_ || size_ - pos_ < 2) return std::nullopt;
        WORD v = static_cast<WORD>(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::optional<DWORD> Dword() {
        auto low = Word(), high = Word();
        if (!low || !high) return std::nullopt;
        return static_cast<DWORD>(*low | DWORD(*high) << 16);
    }
    // A string with no zero terminator before the end fails, so a cut-off name fails the whole
    // template.
    std::optional<std::string> Text() {
        std::u16string wide;
        for (;;) {
            auto c = Word();
            if (!c) return std::nullopt;
            if (*c == 0) break;
            wide += static_cast<char16_t>(*c);
        }
        return user32::Utf16ToCodePage(reinterpret_cast<const WCHAR*>(wide.data()), wide.size(),
                                       codePage_);
    }
    // Rounds the offset from the template start, not the memory address, up to a multiple of 4: 13
    // becomes 16, and 16 stays 16.
    void Align4() { pos_ = (pos_ + 3) & ~size_t(3); }
    bool Skip(size_t bytes) {
        if (pos_ > size_ || bytes > size_ - pos_) return false;
        pos_ += bytes;
        return true;
    }
    size_t Pos() const { return pos_; }

private:
    const BYTE* data_;
    size_t size_;
    size_t pos_ = 0;
    UINT codePage_;
};

// Reads one level's items into `menu`, pop-up menus recursively. Nesting is
// limited so that a damaged template cannot exhaust the stack.
bool ReadItems(TemplateReader& r, HMENU menu, bool extended, int depth) {
    // The top level is depth 0, so at most 17 levels are read.
    if (depth > 16) return false;
    for (;;) {
        user32::MenuItem item;
        bool last = false, popup = false;
        if (extended) {
            r.Align4();
            auto type = r.Dword(), state = r.Dword(), id = r.Dword();
            auto info = r.Word();
            auto text = r.Text();
            if (!type || !state || !id || !info || !text) return false;
            // Only the separator bit of the type is kept.
            item.type = *type & MFT_SEPARATOR;
            item.state = *state;
            item.id = *id;
            item.text = std::move(*text);
            last = (*info & kExLast) != 0;
            popup = (*info & kExPopup) != 0;
            r.Align4();
            if (popup && !r.Dword()) return false;  // the pop-up's help identifier
        } else {
            auto flags = r.Word();
            if (!flags) return false;
            popup = (*flags & MF_POPUP) != 0;
            last = (*flags & MF_END) != 0;
            // A pop-up item in a MENU template has no id word, so its id is 0.
            auto id = popup ? std::optional<WORD>(0) : r.Word();
            auto text = r.Text();
            if (!id || !text) return false;
            item.id = *id;
            item.state = *flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
            item.text = std::move(*text);
            // A non-pop-up item with id 0 and empty text is also treated as a separator.
            bool separator = (*flags & MF_SEPARATOR) || (!popup && item.id == 0 && item.text.empty());
            if (separator) item.type = MFT_SEPARATOR;
        }
        if (popup) {
            item.popup = CreatePopupMenu();
            // The sub-menu is filled before its item joins the parent, so on failure no item owns
            // it and it is destroyed here.
            if (!ReadItems(r, item.popup, extended, depth + 1)) {
                DestroyMenu(item.popup);
                return false;
            }
        }
        // The handle is saved first because the lambda moves the item away. If the parent menu is
        // gone, the sub-menu is destroyed rather than lost.
        HMENU held = item.popup;
        if (!user32::WithMenu(menu, [&](user32::Menu& m) { m.items.push_back(std::move(item)); })) {
            if (held) DestroyMenu(held);
            return false;
        }
        // A level ends only at an item marked last. Without one, reading runs on until the data
        // ends and then fails.
        if (last) return true;
    }
}

HMENU MenuFromTemplate(const BYTE* data, size_t size, UINT codePage) {
    TemplateReader r(data, size, codePage);
    // The header is a version word, then a byte count that is skipped before the first item.
    // Versions above 1 are rejected.
    auto version = r.Word(), offset = r.Word();
    if (!version || !offset || *version > 1 || !r.Skip(*offset)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    HMENU menu = CreateMenu();
    if (!ReadItems(r, menu, *version == 1, 0)) {
        DestroyMenu(menu);
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return menu;
}

}  // namespace

HMENU WINAPI LoadMenuA(HINSTANCE instance, LPCSTR name) try {
    std::optional<WORD> id = user32::ResourceId(name);
    if (!id) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    user32::FoundResource found;
    // Resource type 4 is RT_MENU. Item text is converted to the code page of the resource's
    // language.
    if (DWORD error = user32::FindModuleResource(instance, 4, *id, found)) {
        SetLastError(error);
        return nullptr;
    }
    return MenuFromTemplate(found.data, found.size, user32::CodePageForLanguage(found.language));
} catch (...) {
    return vyx::kernel32::Failed(static_cast<HMENU>(nullptr));
}

// The template's size is not given: it is read up to its last item.
HMENU WINAPI LoadMenuIndirectA(const void* menuTemplate) try {
    if (!menuTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // No real bound is given, so only the last-item marks end the read. Text is converted to the
    // ANSI code page.
    return MenuFromTemplate(static_cast<const BYTE*>(menuTemplate), SIZE_MAX / 2, CP_ACP);
} catch (...) {
    return vyx::kernel32::Failed(static_cast<HMENU>(nullptr));
}
