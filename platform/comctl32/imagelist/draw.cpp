// Drawing an image with gdi32's block transfers: opaque as a plain copy;
// masked as the mask ANDed onto the destination (transparent pixels white,
// the others black) and then the image, black where transparent, ORed on.
// Selected and focused images are first mixed with the highlight colour.
#include <algorithm>

#include "comctl32/imagelist/image_store.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

namespace vyx::comctl32::imagelist {
namespace {

// A top-down 32-bit DIB section holding `pixels`, selected into a new memory
// DC compatible with `dc`; released by its destructor.
class PixelDc {
public:
    PixelDc(HDC dc, int cx, int cy, const std::vector<uint32_t>& pixels) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        memory_ = CreateCompatibleDC(dc);
        if (!bitmap_ || !memory_ || !bits) return;
        std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
        old_ = SelectObject(memory_, bitmap_);
    }
    ~PixelDc() {
        if (old_) SelectObject(memory_, old_);
        if (memory_) DeleteDC(memory_);
        if (bitmap_) DeleteObject(bitmap_);
    }
    PixelDc(const PixelDc&) = delete;
    PixelDc& operator=(const PixelDc&) = delete;
    HDC Get() const { return old_ ? memory_ : nullptr; }

private:
    HBITMAP bitmap_ = nullptr;
    HDC memory_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

uint32_t PixelOf(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }

BOOL Blit(HDC dc, int x, int y, int cx, int cy, const std::vector<uint32_t>& pixels, DWORD rop) {
    PixelDc source(dc, cx, cy, pixels);
    return source.Get() && BitBlt(dc, x, y, cx, cy, source.Get(), 0, 0, rop);
}

std::vector<uint32_t> MaskPixels(const Image& image) {
    std::vector<uint32_t> mask(image.colors.size(), 0);
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = image.transparent[i] ? 0xFFFFFF : 0;
    return mask;
}

// Mixes the image's opaque pixels with the highlight colour: half of it for
// ILD_BLEND50, a quarter for ILD_BLEND25.
void Blend(Image& image, UINT style) {
    int share = (style & ILD_BLEND50) ? 2 : (style & ILD_BLEND25) ? 1 : 0;
    if (share == 0) return;
    uint32_t highlight = PixelOf(GetSysColor(COLOR_HIGHLIGHT));
    for (size_t i = 0; i < image.colors.size(); ++i) {
        if (!image.transparent.empty() && image.transparent[i]) continue;
        uint32_t& p = image.colors[i];
        uint32_t mixed = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            uint32_t own = (p >> shift) & 0xFF, other = (highlight >> shift) & 0xFF;
            mixed |= ((own * (4 - share) + other * share) / 4) << shift;
        }
        p = mixed;
    }
}

}  // namespace
}  // namespace vyx::comctl32::imagelist

namespace il = vyx::comctl32::imagelist;

BOOL WINAPI ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) try {
    il::Image image;
    int cx = 0, cy = 0;
    COLORREF background = CLR_NONE;
    bool found = false;
    il::WithList(handle, [&](il::ImageList& l) {
        if (index < 0 || index >= static_cast<int>(l.images.size())) return;
        image = l.images[index];
        cx = l.cx;
        cy = l.cy;
        background = l.background;
        found = true;
    });
    if (!found || !dc) return FALSE;
    bool masked = !image.transparent.empty();
    il::Blend(image, style);
    if (style & ILD_MASK)
        return masked ? il::Blit(dc, x, y, cx, cy, il::MaskPixels(image), SRCCOPY)
                      : PatBlt(dc, x, y, cx, cy, BLACKNESS);
    if (!masked) return il::Blit(dc, x, y, cx, cy, image.colors, SRCCOPY);
    if ((style & ILD_TRANSPARENT) || background == CLR_NONE) {
        return il::Blit(dc, x, y, cx, cy, il::MaskPixels(image), SRCAND) &&
               il::Blit(dc, x, y, cx, cy, image.colors, SRCPAINT);
    }
    // Over the list's background colour.
    for (size_t i = 0; i < image.colors.size(); ++i)
        if (image.transparent[i]) image.colors[i] = il::PixelOf(background);
    return il::Blit(dc, x, y, cx, cy, image.colors, SRCCOPY);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
