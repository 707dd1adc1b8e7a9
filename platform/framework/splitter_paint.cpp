// The bars between a splitter's panes: the 3-D face, lit on the side that
// faces up or left and shaded on the other.
#include "framework/graphics.h"
#include "framework/splitter.h"

void CStaticSplitter::OnPaint() {
    CPaintDC dc(Handle());
    for (RECT bar : bars_) {
        bool upright = bar.bottom - bar.top > bar.right - bar.left;
        FillRect(dc, &bar, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(dc, &bar, BDR_RAISEDINNER, upright ? BF_LEFT | BF_RIGHT : BF_TOP | BF_BOTTOM);
    }
}
