/*
 * Starts a private Xvfb that reports the display number it took through a pipe, and offers helpers
 * that run xdotool, read a window's pixels or remap a spare key on a display named by that string.
 * Each helper opens its own connection and closes it before returning, so they share nothing but
 * the display name.
 */
#include "x_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace view_test {

XServer::XServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe for Xvfb");
        return;
    }
    // On a failed fork pid_ is -1, the read below sees end of file and Display() stays empty.
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "3200x1800x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its copy of the write end so that read returns end of file if Xvfb exits
    // without writing, instead of waiting out the timeout.
    close(fds[1]);
    // Xvfb writes the display number it took once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        std::fprintf(stderr, "Xvfb did not start (is the xvfb package installed? scripts/install-deps.sh)\n");
        return;
    }
    display_ = ":" + number;
}

XServer::~XServer() {
    // Skips only when no child was started; a started Xvfb is stopped even if it never reported a
    // number.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

std::string XDoTool(const std::string& display, const std::string& arguments) {
    // Standard error is merged into the returned text, so xdotool's complaints come back too.
    std::string command = "DISPLAY=" + display + " xdotool " + arguments + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

Image CaptureWindow(const std::string& display, unsigned long window) {
    Image image;
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return image;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x, window, &attributes)) {
        XImage* got = XGetImage(x, window, 0, 0, static_cast<unsigned>(attributes.width),
                                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (got) {
            image.width = got->width;
            image.height = got->height;
            image.pixels.reserve(static_cast<size_t>(got->width) * got->height);
            for (int y = 0; y < got->height; ++y)
                for (int xx = 0; xx < got->width; ++xx)
                    image.pixels.push_back(static_cast<uint32_t>(XGetPixel(got, xx, y)) & 0xFFFFFF);
            XDestroyImage(got);
        }
    }
    XCloseDisplay(x);
    return image;
}

void MapSpareKey(const std::string& display, unsigned long keysym) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return;
    int low = 0, high = 0;
    XDisplayKeycodes(x, &low, &high);
    int per = 0;
    KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(low), high - low + 1, &per);
    // Searches from the highest keycode down and takes the first whose every symbol is NoSymbol;
    // if there is none, the mapping stays as it was.
    for (int code = high; map && code >= low; --code) {
        bool spare = true;
        for (int i = 0; i < per; ++i) spare &= map[(code - low) * per + i] == NoSymbol;
        if (!spare) continue;
        KeySym both[2] = {keysym, keysym};
        // Writes two symbols for the one keycode, the same keysym unshifted and shifted.
        XChangeKeyboardMapping(x, code, 2, both, 1);
        break;
    }
    if (map) XFree(map);
    // XSync makes the server apply the change before the connection closes.
    XSync(x, False);
    XCloseDisplay(x);
}

}  // namespace view_test
