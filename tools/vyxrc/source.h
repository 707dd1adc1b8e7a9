// The resource text of a module, as a person writes it (UTF-8):
//
//   # comment
//   language 0x407                 # applies to what follows; 0 (neutral) at the start
//   strings
//     1 "OK"
//     302 "Line one\n\nLine two"
//   end
//   bitmap 212 "rows.bmp"          # file beside the resource text
//   icon 100 "app.ico"
//   dialog 131 0 0 165 72          # id x y cx cy, in dialog units
//     caption "Add Tag"
//     style WS_POPUP | WS_CAPTION | DS_MODALFRAME
//     exstyle WS_EX_STATICEDGE
//     font 8 "MS Sans Serif"
//     control static 1067 "Input tag name :" 18 13 97 8
//     control edit 1068 "" 18 26 127 14 WS_BORDER | ES_AUTOHSCROLL
//     control "SysListView32" 1052 "" 5 14 135 70 LVS_REPORT
//     control static 1072 221 15 10 73 49 SS_BITMAP   # text by resource id
//   end
//   menu 128                       # "menuex 128": the extended layout
//     popup "&File"
//       item "&Open...\tCtrl+O" 57601
//       item "&Save" 57603 grayed  # also: checked
//       separator
//       item "E&xit" 57665
//     end
//   end
//   accelerators 128               # key command modifiers
//     "O" 57601 ctrl               # a letter or digit, a VK_ name or a key code
//     VK_F1 57670
//   end
//   toolbar 128 16 15              # id, button width and height
//     button 57601
//     separator
//   end
//
// Controls always get WS_CHILD and WS_VISIBLE; "~NAME" in a style clears a bit.
// A dialog without "style" is WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// "font" adds DS_SETFONT.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vyx::vyxrc {

struct StringEntry {
    uint16_t id = 0;
    uint16_t language = 0;
    std::string text;  // UTF-8
    int line = 0;
};

struct FileResource {
    enum Kind { Bitmap, Icon } kind = Bitmap;
    uint16_t id = 0;
    uint16_t language = 0;
    std::filesystem::path file;  // resolved against the resource text's folder
    int line = 0;
};

struct ControlEntry {
    std::string className;  // "button", "edit", "static", ... or a registered class
    uint16_t id = 0;
    std::string text;               // UTF-8
    std::optional<uint16_t> textId;  // text given as a resource identifier
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
};

struct DialogEntry {
    uint16_t id = 0;
    uint16_t language = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uint16_t pointSize = 0;  // 0: no font given
    std::string face;
    std::vector<ControlEntry> controls;
    int line = 0;
};

struct MenuItemEntry {
    enum Kind { Item, Separator, Popup } kind = Item;
    std::string text;  // UTF-8
    uint16_t id = 0;
    bool grayed = false, checked = false;
    std::vector<MenuItemEntry> items;  // a pop-up's
};

struct MenuEntry {
    uint16_t id = 0;
    uint16_t language = 0;
    bool extended = false;
    std::vector<MenuItemEntry> items;
    int line = 0;
};

struct AcceleratorEntry {
    uint16_t key = 0;  // virtual key code
    uint16_t command = 0;
    uint8_t modifiers = 0;  // FSHIFT, FCONTROL, FALT
};

struct AcceleratorTableEntry {
    uint16_t id = 0;
    uint16_t language = 0;
    std::vector<AcceleratorEntry> entries;
    int line = 0;
};

struct ToolBarEntry {
    uint16_t id = 0;
    uint16_t language = 0;
    uint16_t width = 0, height = 0;
    std::vector<uint16_t> buttons;  // command identifiers, 0 for a separator
    int line = 0;
};

struct ResourceSource {
    std::vector<StringEntry> strings;
    std::vector<FileResource> files;
    std::vector<DialogEntry> dialogs;
    std::vector<MenuEntry> menus;
    std::vector<AcceleratorTableEntry> accelerators;
    std::vector<ToolBarEntry> toolbars;
};

// Parses resource text; on failure returns false with "file:line: message".
bool ParseResourceSource(const std::string& text, const std::filesystem::path& file,
                         ResourceSource& out, std::string& error);

// Virtual key code of a key name ("VK_F1", "VK_DELETE"), or nothing.
std::optional<uint16_t> VirtualKeyValue(const std::string& name);

// Value of a style name ("WS_POPUP", "BS_DEFPUSHBUTTON"), or nothing.
std::optional<uint32_t> StyleValue(const std::string& name);

}  // namespace vyx::vyxrc
