// The non-client parts of a window by its style, as Windows 9x lays them
// out: a frame (thin border, dialog frame or sizing frame), a caption below
// the frame's top, a menu bar below the caption, and a client edge inside it.
#pragma once

#include "win32.h"

namespace vyx::user32 {

// Windows 9x figures, in pixels. Caption and menu bar heights are the
// desktop's metrics (desktop_metrics.h).
constexpr int kBorder = 1;        // SM_CXBORDER
constexpr int kDialogFrame = 3;   // SM_CXDLGFRAME
constexpr int kSizingFrame = 4;   // SM_CXFRAME
constexpr int kClientEdge = 2;    // SM_CXEDGE

bool HasCaption(DWORD style);
// How far the client area lies inside the window rectangle on each side
// (left, top, right, bottom); `menuHeight` is the menu bar's (0: none).
RECT ClientInsets(DWORD style, DWORD exStyle, int menuHeight);
// The caption bar by the window's extended style (tool windows have the
// small one), the line below it included.
int CaptionHeight(DWORD exStyle);
// The width of the frame alone (without the caption and client edge).
int FrameWidth(DWORD style, DWORD exStyle);
// Gives a top-level window a menu bar of `height` (0: none); when that
// changes the client area, the window hears of its new frame (WM_SIZE).
bool SetMenuBarHeight(HWND window, int height);
// After the desktop's metrics changed: the window's menu bar takes the new
// height, and its frame and caption are laid out and drawn again.
void TakeNewMetrics(HWND window);

}  // namespace vyx::user32
