// The list view's own state, behind the window's first extra slot, and the
// operations its message handlers share. The parent may call back into the
// control from any notification (delete rows, select others), so no handler
// keeps an index or a reference across a notification without checking it.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace vyx::comctl32::listview {

struct Row {
    std::vector<std::string> texts;  // sub-item 0 is the row's own text
    int image = 0;
    UINT state = 0;
    LPARAM param = 0;
    int indent = 0;
};

struct Column {
    std::string text;
    int format = LVCFMT_LEFT;
    int width = 0;
    int subItem = 0;
};

struct ListState {
    std::vector<Row> rows;
    std::vector<Column> columns;
    HIMAGELIST images[3] = {};
    DWORD extendedStyle = 0;
    int top = 0;       // first row shown
    int pressed = -2;  // the row under the last button press (-2: none), for NM_CLICK
    COLORREF background = 0xFFFFFF, textColor = 0, textBackground = 0xFFFFFF;
    HFONT font = nullptr;  // WM_SETFONT's; null draws in the GUI font
};

ListState* StateOf(HWND list);
inline int Count(const ListState& s) { return static_cast<int>(s.rows.size()); }
inline bool Valid(const ListState& s, int row) { return row >= 0 && row < Count(s); }
std::string TextOf(const Row& row, int subItem);

// notify.cpp: WM_NOTIFY to the parent, sent.
LRESULT NotifyRow(HWND list, UINT code, int row, int subItem, UINT newState, UINT oldState,
                  UINT changed, LPARAM param);
LRESULT NotifyCode(HWND list, UINT code);
LRESULT NotifyActivate(HWND list, UINT code, int row, POINT at);
LRESULT NotifyKey(HWND list, WORD key);

// states.cpp: state changes with LVN_ITEMCHANGING/ITEMCHANGED; row -1 is
// every row. Single selection and the one focused row are kept.
bool ChangeState(HWND list, int row, UINT state, UINT mask);

// items.cpp
LRESULT InsertRow(HWND list, ListState& s, const LVITEMA& item);
LRESULT SetRow(HWND list, ListState& s, const LVITEMA& item);
LRESULT GetRow(const ListState& s, LVITEMA& item);
LRESULT DeleteRow(HWND list, ListState& s, int row);
LRESULT DeleteAllRows(HWND list, ListState& s);
LRESULT CopyText(const std::string& text, LPSTR buffer, int size);

// find.cpp
LRESULT FindRow(const ListState& s, int start, const LVFINDINFOA& find);
LRESULT NextRow(const ListState& s, int start, UINT flags);

// sort.cpp: where a new row goes under the sort styles; LVM_SORTITEMS.
int SortedPosition(HWND list, const ListState& s, const std::string& text, int wanted);
LRESULT SortRows(HWND list, ListState& s, LPARAM sortParam, PFNLVCOMPARE compare);

// columns.cpp
LRESULT HandleColumnMessage(HWND list, ListState& s, UINT message, WPARAM wParam, LPARAM lParam,
                            bool& handled);

// geometry.cpp: report-mode layout in client pixels.
int HeaderHeight(HWND list);
int RowHeight();
RECT RowRect(HWND list, const ListState& s, int row, int code);
int RowAt(HWND list, const ListState& s, POINT at);
int ColumnAt(const ListState& s, int x);
int RowsPerPage(HWND list);
bool EnsureVisible(HWND list, ListState& s, int row);

// listview_paint.cpp: WM_PAINT, and which messages change the picture.
void PaintList(HWND list, const ListState& s);
bool ChangesPicture(UINT message);

// input.cpp: a person's mouse and keys.
LRESULT HandleInput(HWND list, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

}  // namespace vyx::comctl32::listview
