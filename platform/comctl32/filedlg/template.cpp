// The open dialog's template, in dialog units of its 8-point font: the name
// box and the files on the left, the folders and drives beside them, the
// buttons on the right.
#include "comctl32/filedlg/file_dialog.h"
#include "win32.h"

namespace vyx::comctl32::filedlg {
namespace {

// Every item is made a visible child whatever style is passed. The id is stored as a WORD, so -1
// becomes 0xFFFF.
user32::DialogItem Item(const char* cls, const char* text, int id, DWORD style, short x, short y,
                        short cx, short cy) {
    user32::DialogItem item;
    item.className = cls;
    item.text = text;
    item.id = static_cast<WORD>(id);
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x, item.y = y, item.cx = cx, item.cy = cy;
    return item;
}

}  // namespace

// Builds the template from the caller's record alone: the title when one is given, otherwise
// "Open", and the Flags that decide which optional controls show.
user32::DialogTemplate OpenTemplate(const OPENFILENAMEA& ofn) {
    user32::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT | DS_CENTER;
    t.exStyle = WS_EX_DLGMODALFRAME;
    t.caption = ofn.lpstrTitle ? ofn.lpstrTitle : "Open";
    t.pointSize = 8;
    t.face = "MS Sans Serif";
    // Width and height are in dialog units of the 8-point font, so the size in pixels follows from
    // that font's metrics.
    t.cx = 264;
    t.cy = 134;
    // Both list boxes keep their entries sorted and report clicks to the dialog procedure.
    constexpr DWORD kList = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY;
    // These are drop-down lists only. A template's combo box height covers the dropped-down list,
    // hence 36 and 68 rather than one line.
    constexpr DWORD kCombo = WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
    t.items = {
        Item("Static", "File &name:", stc3, SS_LEFT, 6, 6, 90, 9),
        Item("Edit", "", edt1, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 6, 16, 90, 12),
        Item("ListBox", "", lst1, kList, 6, 32, 90, 68),
        Item("Static", "List files of &type:", stc2, SS_LEFT, 6, 104, 90, 9),
        Item("ComboBox", "", cmb1, kCombo, 6, 114, 90, 36),
        Item("Static", "&Folders:", -1, SS_LEFT, 110, 6, 92, 9),
        Item("Static", "", stc1, SS_LEFT | SS_NOPREFIX, 110, 18, 92, 9),  // the folder's path
        Item("ListBox", "", lst2, kList, 110, 32, 92, 68),
        Item("Static", "Dri&ves:", stc4, SS_LEFT, 110, 104, 92, 9),
        Item("ComboBox", "", cmb2, kCombo, 110, 114, 92, 68),
        Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 208, 6, 50, 14),
        Item("Button", "Cancel", IDCANCEL, WS_TABSTOP, 208, 24, 50, 14),
        Item("Button", "&Help", pshHelp, WS_TABSTOP, 208, 46, 50, 14),
        Item("Button", "&Read only", chx1, BS_AUTOCHECKBOX | WS_TABSTOP, 208, 68, 50, 12),
    };
    // Optional controls are created but hidden, not left out: Help unless OFN_SHOWHELP is set, and
    // the read-only box when OFN_HIDEREADONLY is set.
    for (user32::DialogItem& item : t.items) {
        if ((item.id == pshHelp && !(ofn.Flags & OFN_SHOWHELP)) ||
            (item.id == chx1 && (ofn.Flags & OFN_HIDEREADONLY)))
            item.style &= ~WS_VISIBLE;
    }
    return t;
}

}  // namespace vyx::comctl32::filedlg
