// `vyxmachine screenshot`: the machine's screen, or one window of it, as PNG.
#include <png.h>

#include <cstdio>
#include <vector>

#include "commands.h"
#include "win32.h"

namespace vyx::tools {
namespace {

// Writes 32-bit top-down rows (blue, green, red, unused) as an RGB PNG.
bool WritePng(const std::string& file, int width, int height, const BYTE* pixels) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {  // libpng's errors come back here
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<BYTE*>(pixels) + static_cast<size_t>(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

}  // namespace

int Screenshot(const std::optional<std::string>& name, const std::string& file, bool byClass) {
    HDC screen = GetDC(nullptr);
    RECT area{0, 0, GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES)};
    if (name) {
        HWND window = byClass ? FindWindowA(name->c_str(), nullptr)
                              : FindWindowA(nullptr, name->c_str());
        if (!window || !GetWindowRect(window, &area)) {
            ReleaseDC(nullptr, screen);
            std::fprintf(stderr, "vyxmachine: no window %s \"%s\"\n",
                         byClass ? "of the class" : "titled", name->c_str());
            return kBadInput;
        }
    }
    int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = copy ? SelectObject(memory, copy) : nullptr;
    bool ok = copy && BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) &&
              WritePng(file, width, height, static_cast<const BYTE*>(bits));
    if (old) SelectObject(memory, old);
    DeleteDC(memory);
    if (copy) DeleteObject(copy);
    ReleaseDC(nullptr, screen);
    if (!ok) {
        std::fprintf(stderr, "vyxmachine: cannot write %s\n", file.c_str());
        return kMachineError;
    }
    return kOk;
}

}  // namespace vyx::tools
