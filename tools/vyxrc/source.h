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

struct ResourceSource {
    std::vector<StringEntry> strings;
    std::vector<FileResource> files;
    std::vector<DialogEntry> dialogs;
};

// Parses resource text; on failure returns false with "file:line: message".
bool ParseResourceSource(const std::string& text, const std::filesystem::path& file,
                         ResourceSource& out, std::string& error);

// Value of a style name ("WS_POPUP", "BS_DEFPUSHBUTTON"), or nothing.
std::optional<uint32_t> StyleValue(const std::string& name);

}  // namespace vyx::vyxrc
