// DrawIcon and DrawIconEx for icons loaded from resources: the colour image
// where the mask is clear, the screen showing through elsewhere.
#include "gdi32/images/bitmap_from.h"
#include "gdi32/images/decode.h"
#include "kernel32/entry_guard.h"
#include "user32/resources/pictures.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

// Copies the opaque runs of each row (the mask scaled to the drawn size).
void CopyOpaqueRuns(HDC dc, int x, int y, int width, int height, HDC image,
                    const gdi32::DecodedIcon& icon) {
    // The mask has one entry per icon pixel, row by row, and each drawn pixel maps back to it by
    // integer scaling.
    int iconWidth = icon.color.layout.width, iconHeight = icon.color.layout.height;
    auto clear = [&](int col, int row) {
        // For example, a 32-wide icon drawn 64 wide maps drawn column 10 to icon column 5.
        // Positions past the mask's end count as clear, so the colour image shows there.
        size_t at = size_t(row * iconHeight / height) * iconWidth + size_t(col * iconWidth / width);
        return at >= icon.mask.size() || icon.mask[at] == 0;
    };
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width;) {
            // Masked pixels are skipped, leaving what the destination already shows.
            if (!clear(col, row)) {
                ++col;
                continue;
            }
            int end = col + 1;
            while (end < width && clear(end, row)) ++end;
            // Each horizontal run of clear pixels is copied in one BitBlt. The memory image is
            // already scaled to the drawn size, so source and destination offsets match.
            BitBlt(dc, x + col, y + row, end - col, 1, image, col, row, SRCCOPY);
            col = end;
        }
    }
}

}  // namespace
}  // namespace vyx::user32

namespace user32 = vyx::user32;

BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH,
                       UINT) try {
    // Only icon resources whose data decodes are drawn; anything else fails with
    // ERROR_INVALID_HANDLE.
    const user32::ResourcePicture* picture = user32::ResourcePictureOf(icon);
    vyx::gdi32::DecodedIcon decoded;
    if (!picture || picture->kind != user32::ResourcePicture::Icon ||
        !vyx::gdi32::DecodeIconImage(picture->data.data(), picture->data.size(), decoded)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A size of zero or less falls back to the picture's recorded size, then to the decoded
    // image's size.
    if (width <= 0) width = picture->width ? picture->width : decoded.color.layout.width;
    if (height <= 0) height = picture->height ? picture->height : decoded.color.layout.height;
    HBITMAP bitmap = vyx::gdi32::BitmapFrom(decoded.color.View(), width, height, false);
    if (!bitmap) return FALSE;
    // The scaled bitmap is selected into a memory context as the copy source, then deselected and
    // freed in reverse order.
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    user32::CopyOpaqueRuns(dc, x, y, width, height, memory, decoded);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon) try {
    // Zero sizes make DrawIconEx use the icon's own size.
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, 0);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
