// Icons in image lists: the icon's colours and mask, scaled to the list's
// size (nearest pixel), added or put in place of an image.
#include "comctl32/imagelist/image_store.h"
#include "kernel32/entry_guard.h"

namespace vyx::comctl32::imagelist {
namespace {

// GetIconInfo hands back bitmaps that the caller must delete. Both are deleted before the read
// result is checked, so they are freed on failure too. An icon is refused if its colour or mask
// can't be read or its mask differs in size.
bool IconImage(const ImageList& list, HICON icon, Image& out) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return false;
    int width = 0, height = 0, maskWidth = 0, maskHeight = 0;
    std::vector<uint32_t> colors, mask;
    bool read = ReadBitmap(info.hbmColor, width, height, colors) &&
                ReadBitmap(info.hbmMask, maskWidth, maskHeight, mask) && maskWidth == width &&
                maskHeight == height;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (!read) return false;
    out.colors.assign(static_cast<size_t>(list.cx) * list.cy, 0);
    if (list.Masked()) out.transparent.assign(out.colors.size(), false);
    for (int y = 0; y < list.cy; ++y) {
        for (int x = 0; x < list.cx; ++x) {
            // Nearest-pixel scaling: with a 32-pixel icon in a 16-pixel list, target column 5
            // reads source column 10.
            size_t from = static_cast<size_t>(y * height / list.cy) * width + x * width / list.cx;
            size_t to = static_cast<size_t>(y) * list.cx + x;
            // A non-black mask pixel is transparent; in a masked list that pixel is stored black,
            // as the masked drawing needs.
            bool clear = mask[from] != 0;
            out.colors[to] = list.Masked() && clear ? 0 : colors[from];
            if (list.Masked()) out.transparent[to] = clear;
        }
    }
    return true;
}

}  // namespace
}  // namespace vyx::comctl32::imagelist

namespace il = vyx::comctl32::imagelist;

// Copies the list's size and flags under the lock, builds the image with the lock released, then
// locks again.
int WINAPI ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon) try {
    il::ImageList shape;
    if (!il::WithList(handle, [&](il::ImageList& l) { shape.cx = l.cx, shape.cy = l.cy, shape.flags = l.flags; }))
        return -1;
    il::Image image;
    if (!il::IconImage(shape, icon, image)) return -1;
    int done = -1;
    il::WithList(handle, [&](il::ImageList& l) {
        // Stores the image only if the list still has the shape it was built for. If the list was
        // destroyed meanwhile, WithList does nothing and -1 is returned.
        if (l.cx != shape.cx || l.cy != shape.cy || l.flags != shape.flags) return;
        // Index -1 appends; any other index outside the list fails.
        if (index == -1) {
            done = static_cast<int>(l.images.size());
            l.images.push_back(std::move(image));
        } else if (index >= 0 && index < static_cast<int>(l.images.size())) {
            l.images[index] = std::move(image);
            done = index;
        }
    });
    return done;
} catch (...) {
    return vyx::kernel32::Failed(-1);
}
