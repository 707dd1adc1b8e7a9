// Adding images: a bitmap is cut into images of the list's width, from the
// left; a mask comes from a mask bitmap (white: transparent) or from a mask
// colour, whose pixels are kept black in the image as the masked drawing
// expects. The caller's bitmaps are only read.
#include "comctl32/imagelist/image_store.h"
#include "kernel32/entry_guard.h"

namespace vyx::comctl32::imagelist {
namespace {

// COLORREF (0x00BBGGRR) to the pixel order of the images (0x00RRGGBB).
uint32_t PixelOf(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Reads the pixels before taking the table lock and cuts them inside it, since the cut needs the
// list's size and mask flag. Returns the index of the first new image, or -1 for an unreadable
// bitmap, an unknown handle or a bitmap narrower than one image.
int Append(HIMAGELIST handle, HBITMAP bitmap, HBITMAP mask, COLORREF maskColor) {
    int width = 0, height = 0, maskWidth = 0, maskHeight = 0;
    std::vector<uint32_t> pixels, maskPixels;
    if (!ReadBitmap(bitmap, width, height, pixels)) return -1;
    // A mask bitmap of another size, or one that can't be read, is dropped and the mask colour
    // decides instead. From ImageList_Add that colour is CLR_NONE, so nothing is then transparent.
    bool useMask = mask && ReadBitmap(mask, maskWidth, maskHeight, maskPixels) &&
                   maskWidth == width && maskHeight == height;
    // CLR_DEFAULT takes the top-left pixel's colour as the mask colour. The pixels hold RRGGBB, so
    // the bytes are turned back into a COLORREF, which CutImages converts again.
    if (maskColor == CLR_DEFAULT && !pixels.empty()) {
        uint32_t p = pixels[0];
        maskColor = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    int first = -1;
    WithList(handle, [&](ImageList& l) {
        std::vector<Image> cut = CutImages(l, width, height, pixels, useMask ? &maskPixels : nullptr,
                                           maskColor);
        if (cut.empty()) return;
        // New images are indexed after the existing ones: with 3 images and a 48-pixel-wide bitmap
        // cut by 16, the call returns 3 and the list ends with 6.
        first = static_cast<int>(l.images.size());
        l.images.insert(l.images.end(), cut.begin(), cut.end());
    });
    return first;
}

}  // namespace

bool ReadBitmap(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels) {
    BITMAP info{};
    // Only the bitmap's size is kept from here; a top-down bitmap reports a negative height, which
    // is made positive.
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0) return false;
    width = info.bmWidth;
    height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    // A negative height asks GetDIBits for the top row first, the order Image uses.
    bmi.bmiHeader.biHeight = -height;  // top row first
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &bmi, DIB_RGB_COLORS);
    DeleteDC(dc);
    // The top byte of each 32-bit pixel is cleared, so colours compare by RGB alone against the
    // mask key and against zero.
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    // Succeeds only when every row was copied.
    return lines == height;
}

std::vector<Image> CutImages(const ImageList& list, int width, int height,
                             const std::vector<uint32_t>& pixels,
                             const std::vector<uint32_t>* maskPixels, COLORREF maskColor) {
    std::vector<Image> out;
    // Colour keying applies only when there is no mask bitmap and the colour is a real one.
    bool byColor = !maskPixels && maskColor != CLR_NONE;
    uint32_t key = PixelOf(maskColor);
    // Images are taken from the left, whole ones only: width 40 with cx 16 gives two images, and
    // the last 8 columns are ignored. cx is never zero, since ImageList_Create refuses sizes below
    // 1.
    for (int n = 0; n < width / list.cx; ++n) {
        Image image;
        image.colors.assign(static_cast<size_t>(list.cx) * list.cy, 0);
        if (list.Masked()) image.transparent.assign(image.colors.size(), false);
        // Rows beyond the bitmap's height stay black, and rows beyond cy are not used.
        for (int y = 0; y < list.cy && y < height; ++y) {
            for (int x = 0; x < list.cx; ++x) {
                size_t from = static_cast<size_t>(y) * width + n * list.cx + x;
                size_t to = static_cast<size_t>(y) * list.cx + x;
                uint32_t color = pixels[from];
                // In a mask bitmap, any non-black pixel marks transparency.
                bool clear = maskPixels ? ((*maskPixels)[from] != 0) : byColor && color == key;
                // Transparent pixels are stored black so that the later OR of the image leaves the
                // destination showing through.
                if (list.Masked() && clear) color = 0;
                image.colors[to] = color;
                if (list.Masked()) image.transparent[to] = clear;
            }
        }
        out.push_back(std::move(image));
    }
    return out;
}

}  // namespace vyx::comctl32::imagelist

namespace il = vyx::comctl32::imagelist;

int WINAPI ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) try {
    return il::Append(list, image, mask, CLR_NONE);
} catch (...) {
    return vyx::kernel32::Failed(-1);
}

int WINAPI ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor) try {
    return il::Append(list, image, nullptr, maskColor);
} catch (...) {
    return vyx::kernel32::Failed(-1);
}

HIMAGELIST WINAPI ImageList_LoadImageA(HINSTANCE instance, LPCSTR name, int cx, int grow,
                                       COLORREF maskColor, UINT type, UINT flags) try {
    // Only bitmaps are handled; any other resource type fails with ERROR_INVALID_PARAMETER.
    if (type != IMAGE_BITMAP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, flags));
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || cx <= 0) {
        if (bitmap) DeleteObject(bitmap);
        return nullptr;
    }
    int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    // The list is masked only when a mask colour is given. Its image height is the bitmap's, and
    // its initial room is one slot per whole image.
    UINT listFlags = maskColor != CLR_NONE ? ILC_MASK : ILC_COLOR;
    HIMAGELIST list = ImageList_Create(cx, height, listFlags, info.bmWidth / cx, grow);
    // A list that received no images is destroyed, so the caller gets null rather than an empty
    // list.
    if (list && ImageList_AddMasked(list, bitmap, maskColor) < 0) {
        ImageList_Destroy(list);
        list = nullptr;
    }
    // The loaded bitmap is freed on success too, since the images hold copies of its pixels.
    DeleteObject(bitmap);
    return list;
} catch (...) {
    return vyx::kernel32::Failed(HIMAGELIST(nullptr));
}
