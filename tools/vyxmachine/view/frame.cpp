/*
 * Copies the machine's screen into a streaming SDL texture and draws it on the window. Update
 * reads the screen and resizes the texture when the screen's size differs from the last copy.
 * Resizing also sets the window to that size times the scale. Update then locks the texture, fills
 * it row by row and calls Present. Present only redraws the texture already filled.
 */
#include "view.h"

#include <cstring>

#include "gdi32/surface/pixel_format.h"

namespace vyx::tools::view {

Frame::Frame(SDL_Window* window, SDL_Renderer* renderer, int scale)
    : window_(window), renderer_(renderer), scale_(scale) {}

Frame::~Frame() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool Frame::Resize(int width, int height) {
    if (texture_) SDL_DestroyTexture(texture_);
    // XRGB8888 is the screen's own 32-bit layout (blue, green, red, unused).
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) return false;
    width_ = width;
    height_ = height;
    SDL_SetWindowSize(window_, width * scale_, height * scale_);
    return true;
}

bool Frame::Update() {
    gdi32::ScreenView screen = gdi32::TheScreen();
    if (!screen) return false;
    const gdi32::Surface& from = screen.surface;
    // width_ and height_ start at 0, so the first Update of a non-empty screen always resizes.
    if ((from.width != width_ || from.height != height_) && !Resize(from.width, from.height)) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
    gdi32::Surface to;
    to.width = width_;
    to.height = height_;
    to.stride = pitch;
    to.format = gdi32::PixelFormat::Bgrx32;
    to.top = static_cast<uint8_t*>(pixels);
    gdi32::PixelConverter convert(from, to);
    for (int y = 0; y < height_; ++y) {
        // When the converter reports matching formats, a row is one memcpy of width times 4 bytes;
        // otherwise each pixel goes through the converter.
        if (convert.Identity()) {
            std::memcpy(to.top + static_cast<size_t>(y) * pitch, from.top + static_cast<size_t>(y) * from.stride,
                        static_cast<size_t>(width_) * 4);
            continue;
        }
        for (int x = 0; x < width_; ++x) to.SetRaw(x, y, convert(from.Raw(x, y)));
    }
    SDL_UnlockTexture(texture_);
    Present();
    return true;
}

void Frame::Present() {
    if (!texture_) return;
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace vyx::tools::view
