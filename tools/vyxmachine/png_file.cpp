/*
 * Writes a captured 32-bit BGRX picture to disk as an 8-bit RGB PNG through libpng, with libpng's
 * errors coming back as false through a setjmp point.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>

namespace vyx::tools {

bool WritePng(const std::string& file, int width, int height, const BYTE* pixels) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The jump point is set before any libpng call that can fail; after a longjmp both structs are
    // freed and the file is closed.
    if (!info || setjmp(png_jmpbuf(png))) {  // libpng's errors come back here
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // These transforms let rows go in as stored: png_set_bgr swaps the channel order and
    // png_set_filler drops the fourth byte of each pixel.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<BYTE*>(pixels) + static_cast<size_t>(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The result follows fclose, so an error while flushing on close still reports false.
    return std::fclose(out) == 0;
}

}  // namespace vyx::tools
