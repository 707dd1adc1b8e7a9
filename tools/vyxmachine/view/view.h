// `vyxmachine view`: a window on the Linux desktop that shows the machine's
// screen as it changes and hands the person's mouse and keyboard to the
// machine's input queue. A thin client: SDL2 draws and reads the devices;
// the platform does the rest.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "gdi32/screen/screen.h"

namespace vyx::tools::view {

// The screen copied into the window's texture: the texture follows the
// screen's size, and the window with it (times `scale`).
class Frame {
public:
    Frame(SDL_Window* window, SDL_Renderer* renderer, int scale);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Copies the screen as it is now and shows it; false when SDL fails.
    bool Update();
    // Shows the last copy again (the window was uncovered).
    void Present();
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    bool Resize(int width, int height);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int scale_;
    int width_ = 0, height_ = 0;
};

// Turns one SDL mouse or keyboard event into the machine's input (SendInput):
// window points are divided by `scale` to screen points.
void Forward(const SDL_Event& event, int scale);

}  // namespace vyx::tools::view
