// The trackbar's state, behind the window's first extra slot, and the layout
// its input and its painting share.
#pragma once

#include "win32.h"

namespace vyx::comctl32::trackbar {

constexpr int kMargin = 8;  // the channel's ends, where the thumb stops
constexpr int kThumbHalf = 5;  // half the thumb's width along the channel

struct Bar {
    LONG low = 0, high = 100, pos = 0;
    LONG page = 20, line = 1;
    bool tracking = false;
    bool dragging = false;  // the thumb follows the mouse (captured)
};

// The centre along the channel of the thumb at `pos`, in client pixels.
int ThumbAt(HWND bar, const Bar& b, LONG pos);

// trackbar_paint.cpp
void PaintBar(HWND bar, const Bar& b);

}  // namespace vyx::comctl32::trackbar
