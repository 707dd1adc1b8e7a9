// The tab control's state, behind the window's first extra slot, and the
// layout its input and its painting share.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace vyx::comctl32::tab {

constexpr int kTabHeight = 20;

struct Tab {
    std::string text;
    int image = -1;
    LPARAM param = 0;
};

struct TabState {
    std::vector<Tab> tabs;
    int current = -1;
    HFONT font = nullptr;  // WM_SETFONT's; null draws in the GUI font
    HIMAGELIST images = nullptr;  // the owner's; tabs with an image draw it
};

// Where tab `index` lies in client pixels, in its row at the top.
RECT TabRect(const TabState& s, int index);
// The width of tab `index`'s image and the gap after it; 0 when it has none.
int ImageSpace(const TabState& s, int index);

// tab_paint.cpp
void PaintTabs(HWND tab, const TabState& s);

}  // namespace vyx::comctl32::tab
