// Image lists of this process: a table of live lists, so that a destroyed or
// unknown handle is refused rather than followed. Each image keeps its
// colours and, in a masked list, which of its pixels are transparent.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "win32.h"

namespace vyx::comctl32::imagelist {

// Pixels as 0x00RRGGBB, row by row from the top.
struct Image {
    std::vector<uint32_t> colors;
    std::vector<bool> transparent;  // empty in a list without ILC_MASK
};

struct ImageList {
    int cx = 0, cy = 0;
    UINT flags = 0;
    COLORREF background = CLR_NONE;
    std::vector<Image> images;
    bool Masked() const { return flags & ILC_MASK; }
};

std::mutex& TableMutex();
ImageList* FindLocked(HIMAGELIST handle);

// Runs `use` on the list under the table's lock; false for a handle that
// names no live list.
template <class F>
bool WithList(HIMAGELIST handle, F&& use) {
    std::lock_guard<std::mutex> guard(TableMutex());
    ImageList* list = FindLocked(handle);
    if (!list) return false;
    use(*list);
    return true;
}

// A bitmap's pixels (any format gdi32 knows), or false.
bool ReadBitmap(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels);
// Cuts `pixels` (width x height) into images of the list's size.
std::vector<Image> CutImages(const ImageList& list, int width, int height,
                             const std::vector<uint32_t>& pixels,
                             const std::vector<uint32_t>* maskPixels, COLORREF maskColor);

}  // namespace vyx::comctl32::imagelist
