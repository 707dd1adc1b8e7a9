// The view's loop: it sleeps in SDL_WaitEvent until the person does
// something or the screen changes. A watcher thread sleeps on the screen's
// change count and wakes the loop with one event per change it sees, at most
// about sixty times a second, so a busy screen is drawn at a steady rate and
// a quiet one costs nothing.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "../commands.h"
#include "view.h"

namespace vyx::tools::view {
namespace {

constexpr auto kFrameGap = std::chrono::milliseconds(15);
constexpr int kWatchTimeoutMs = 200;  // how soon the watcher notices the view closing

class Watcher {
public:
    explicit Watcher(Uint32 eventType) : eventType_(eventType), thread_([this] { Run(); }) {}
    ~Watcher() {
        stop_ = true;
        thread_.join();
    }
    // The loop drew the change: the next one may wake it again.
    void Drawn() { pending_ = false; }

private:
    void Run() {
        gdi32::ScreenView screen = gdi32::TheScreen();
        uint32_t seen = gdi32::ScreenChanges(screen);
        while (!stop_) {
            uint32_t now = gdi32::WaitScreenChange(screen, seen, kWatchTimeoutMs);
            if (now == seen) continue;
            seen = now;
            // A change the loop has not drawn yet is drawn with this one.
            if (pending_.exchange(true)) continue;
            SDL_Event e{};
            e.type = eventType_;
            SDL_PushEvent(&e);
            std::this_thread::sleep_for(kFrameGap);
        }
    }

    Uint32 eventType_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> pending_{false};
    std::thread thread_;
};

std::string Title() {
    const char* root = std::getenv("VYX_MACHINE");
    return std::string("Vyx machine") + (root ? std::string(" - ") + root : std::string());
}

int Loop(SDL_Window* window, SDL_Renderer* renderer, int scale) {
    Frame frame(window, renderer, scale);
    if (!frame.Update()) {
        std::fprintf(stderr, "vyxmachine view: cannot show the screen: %s\n", SDL_GetError());
        return kMachineError;
    }
    Uint32 changed = SDL_RegisterEvents(1);
    Watcher watcher(changed);
    frame.Update();  // what changed before the watcher looked
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == changed) {
            watcher.Drawn();
            frame.Update();
        } else if (e.type == SDL_WINDOWEVENT) {
            frame.Present();  // uncovered, moved or shown: X keeps no copy of the window
        } else {
            Forward(e, scale);
        }
    }
    return kOk;
}

}  // namespace
}  // namespace vyx::tools::view

namespace vyx::tools {

using namespace view;

int View(int scale) {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland)) {
        std::fprintf(stderr, "vyxmachine view: no display to open a window on (DISPLAY is not set)\n");
        return kNoDisplay;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vyxmachine view: no display to open a window on (%s)\n", SDL_GetError());
        return kNoDisplay;
    }
    gdi32::ScreenView screen = gdi32::TheScreen();
    int width = screen ? screen.surface.width : 640, height = screen ? screen.surface.height : 480;
    SDL_Window* window = SDL_CreateWindow(Title().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width * scale, height * scale, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    int code = kMachineError;
    if (renderer) code = Loop(window, renderer, scale);
    else std::fprintf(stderr, "vyxmachine view: no window: %s\n", SDL_GetError());
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace vyx::tools
