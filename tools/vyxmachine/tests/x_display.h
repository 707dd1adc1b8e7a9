// A private X server for one test (Xvfb on a display number it picks
// itself, so tests run in parallel), and the few things a test does with
// it: run xdotool against it, read a window's pixels.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace view_test {

class XServer {
public:
    XServer();  // Display() is empty (and stderr says why) when Xvfb does not start
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Gives a spare key of the server's keyboard the symbol `keysym`, so that
// programs started afterwards know it from the start (xdotool would remap a
// key while typing, which a running program may not notice).
void MapSpareKey(const std::string& display, unsigned long keysym);

// Runs xdotool with `arguments` on the display; its standard output.
std::string XDoTool(const std::string& display, const std::string& arguments);

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top-down
};
// The window's pixels as the X server shows them; empty when it cannot.
Image CaptureWindow(const std::string& display, unsigned long window);

}  // namespace view_test
