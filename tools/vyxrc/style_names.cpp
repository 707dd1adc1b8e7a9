// Style and key names a resource text may use, with their values on the platform.
#include <cstdlib>
#include <map>
#include <string>

#include "source.h"

namespace vyx::vyxrc {

// Looks the name up in a fixed table of window, extended window, dialog, button, edit, static and
// common-control style names. The match is exact and case-sensitive, so "ws_popup" or " WS_POPUP"
// yields nothing.
std::optional<uint32_t> StyleValue(const std::string& name) {
    // The table is a function-local static, built on the first call and shared after that. Values
    // of different families overlap in the low bits: BS_DEFPUSHBUTTON, LVS_REPORT and ES_CENTER
    // are all 0x0001. A low bit therefore means something only for the control class it is written
    // on, and nothing here checks that the family fits the class.
    static const std::map<std::string, uint32_t> kNames = {
        // Windows.
        {"WS_OVERLAPPED", 0x00000000}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000},
        {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000},
        {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000},
        {"WS_CAPTION", 0x00C00000}, {"WS_BORDER", 0x00800000}, {"WS_DLGFRAME", 0x00400000},
        {"WS_VSCROLL", 0x00200000}, {"WS_HSCROLL", 0x00100000}, {"WS_SYSMENU", 0x00080000},
        {"WS_THICKFRAME", 0x00040000}, {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000},
        {"WS_EX_DLGMODALFRAME", 0x00000001}, {"WS_EX_TOPMOST", 0x00000008},
        {"WS_EX_TRANSPARENT", 0x00000020}, {"WS_EX_TOOLWINDOW", 0x00000080},
        {"WS_EX_WINDOWEDGE", 0x00000100}, {"WS_EX_CLIENTEDGE", 0x00000200},
        {"WS_EX_CONTEXTHELP", 0x00000400}, {"WS_EX_CONTROLPARENT", 0x00010000},
        {"WS_EX_STATICEDGE", 0x00020000},
        // Dialogs.
        {"DS_ABSALIGN", 0x0001}, {"DS_SYSMODAL", 0x0002}, {"DS_3DLOOK", 0x0004},
        {"DS_FIXEDSYS", 0x0008}, {"DS_NOFAILCREATE", 0x0010}, {"DS_SETFONT", 0x0040},
        {"DS_MODALFRAME", 0x0080}, {"DS_SETFOREGROUND", 0x0200}, {"DS_CONTROL", 0x0400},
        {"DS_CENTER", 0x0800}, {"DS_CENTERMOUSE", 0x1000}, {"DS_CONTEXTHELP", 0x2000},
        // Buttons.
        {"BS_PUSHBUTTON", 0x0000}, {"BS_DEFPUSHBUTTON", 0x0001}, {"BS_CHECKBOX", 0x0002},
        {"BS_AUTOCHECKBOX", 0x0003}, {"BS_RADIOBUTTON", 0x0004}, {"BS_GROUPBOX", 0x0007},
        {"BS_AUTORADIOBUTTON", 0x0009}, {"BS_OWNERDRAW", 0x000B}, {"BS_LEFTTEXT", 0x0020},
        {"BS_BITMAP", 0x0080}, {"BS_CENTER", 0x0300}, {"BS_PUSHLIKE", 0x1000},
        {"BS_MULTILINE", 0x2000}, {"BS_NOTIFY", 0x4000}, {"BS_FLAT", 0x8000},
        // Edit controls.
        {"ES_LEFT", 0x0000}, {"ES_CENTER", 0x0001}, {"ES_RIGHT", 0x0002},
        {"ES_MULTILINE", 0x0004}, {"ES_UPPERCASE", 0x0008}, {"ES_LOWERCASE", 0x0010},
        {"ES_PASSWORD", 0x0020}, {"ES_AUTOVSCROLL", 0x0040}, {"ES_AUTOHSCROLL", 0x0080},
        {"ES_NOHIDESEL", 0x0100}, {"ES_READONLY", 0x0800}, {"ES_WANTRETURN", 0x1000},
        {"ES_NUMBER", 0x2000},
        // Static controls.
        {"SS_LEFT", 0x0000}, {"SS_CENTER", 0x0001}, {"SS_RIGHT", 0x0002}, {"SS_ICON", 0x0003},
        {"SS_BLACKRECT", 0x0004}, {"SS_BLACKFRAME", 0x0007}, {"SS_SIMPLE", 0x000B},
        {"SS_LEFTNOWORDWRAP", 0x000C}, {"SS_OWNERDRAW", 0x000D}, {"SS_BITMAP", 0x000E},
        {"SS_ETCHEDHORZ", 0x0010}, {"SS_ETCHEDFRAME", 0x0012}, {"SS_NOPREFIX", 0x0080},
        {"SS_NOTIFY", 0x0100}, {"SS_CENTERIMAGE", 0x0200}, {"SS_REALSIZEIMAGE", 0x0800},
        {"SS_SUNKEN", 0x1000},
        // Common controls placed in templates.
        {"LVS_REPORT", 0x0001}, {"LVS_SINGLESEL", 0x0004}, {"LVS_SHOWSELALWAYS", 0x0008},
        {"LVS_SORTASCENDING", 0x0010}, {"LVS_SHAREIMAGELISTS", 0x0040},
        {"LVS_NOLABELWRAP", 0x0080}, {"LVS_NOCOLUMNHEADER", 0x4000},
        {"LVS_NOSORTHEADER", 0x8000}, {"TVS_HASBUTTONS", 0x0001}, {"TVS_HASLINES", 0x0002},
        {"TVS_LINESATROOT", 0x0004}, {"TVS_SHOWSELALWAYS", 0x0020}, {"TBS_AUTOTICKS", 0x0001},
        {"TBS_VERT", 0x0002}, {"TBS_BOTH", 0x0008}, {"TBS_NOTICKS", 0x0010},
        {"ACS_CENTER", 0x0001}, {"ACS_TRANSPARENT", 0x0002}, {"ACS_AUTOPLAY", 0x0004},
        {"CBS_DROPDOWN", 0x0002}, {"CBS_DROPDOWNLIST", 0x0003}, {"CBS_SORT", 0x0100},
        {"LBS_NOTIFY", 0x0001}, {"LBS_SORT", 0x0002},
    };
    // A std::map lookup has no partial or prefix matching. An unknown name gives nothing rather
    // than 0, so a caller can tell "no such style" from a style whose value is 0, such as
    // WS_OVERLAPPED or BS_PUSHBUTTON.
    auto it = kNames.find(name);
    if (it == kNames.end()) return std::nullopt;
    return it->second;
}

// Takes named keys from a small table and works out the function keys from the name, so only VK_F1
// to VK_F12 need no table rows.
std::optional<uint16_t> VirtualKeyValue(const std::string& name) {
    static const std::map<std::string, uint16_t> kKeys = {
        {"VK_BACK", 0x08}, {"VK_TAB", 0x09}, {"VK_RETURN", 0x0D}, {"VK_ESCAPE", 0x1B},
        {"VK_SPACE", 0x20}, {"VK_PRIOR", 0x21}, {"VK_NEXT", 0x22}, {"VK_END", 0x23},
        {"VK_HOME", 0x24}, {"VK_LEFT", 0x25}, {"VK_UP", 0x26}, {"VK_RIGHT", 0x27},
        {"VK_DOWN", 0x28}, {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E},
    };
    // The table is searched first, so the function-key parsing below runs only for names that are
    // not in it.
    if (auto it = kKeys.find(name); it != kKeys.end()) return it->second;
    // VK_F1 .. VK_F12
    if (name.size() >= 5 && name.size() <= 6 && name.compare(0, 4, "VK_F") == 0) {
        // Only names of five or six characters get here, which leaves one or two characters after
        // "VK_F". atoi reads the leading digits and stops at the first other character, so
        // "VK_F1x" gives 1 and "VK_Fx" gives 0.
        int n = std::atoi(name.c_str() + 4);
        // Turning n back into text and comparing it with the suffix rejects what atoi would let
        // through: "VK_F01" ("1" is not "01"), "VK_F1x", "VK_F+1". The 1..12 check rejects VK_F0
        // and VK_F13. Example: "VK_F10" gives n = 10, so the result is 0x70 + 9 = 0x79.
        if (n >= 1 && n <= 12 && std::to_string(n) == name.substr(4))
            return static_cast<uint16_t>(0x70 + n - 1);
    }
    // Any other name, including lowercase forms, ends here with no value.
    return std::nullopt;
}

}  // namespace vyx::vyxrc
