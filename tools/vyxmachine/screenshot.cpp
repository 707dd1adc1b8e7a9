// `vyxmachine screenshot`: the machine's screen, or one window of it, as PNG.
#include <cstdio>
#include <vector>

#include "commands.h"
#include "png_file.h"
#include "win32.h"

namespace vyx::tools {

int Screenshot(const std::optional<std::string>& name, const std::string& file, bool byClass) {
    HDC screen = GetDC(nullptr);
    // The default area is the whole screen, taken from the device caps. A named window replaces it
    // with its window rect in screen coordinates.
    RECT area{0, 0, GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES)};
    if (name) {
        // byClass decides whether name is a class or a title; only the first window found is
        // taken.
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
    // The negative height makes the DIB top-down, and 32 bits per pixel gives the BGRX rows that
    // WritePng reads.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = copy ? SelectObject(memory, copy) : nullptr;
    // Short-circuit order: no blit without a bitmap and no file without a blit. Any of these
    // failures is reported as a failed write.
    bool ok = copy && BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) &&
              WritePng(file, width, height, static_cast<const BYTE*>(bits));
    // The old bitmap goes back into the DC before either is deleted.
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
