/*
 * Captures a screen rectangle as RGB rows and either writes it as the expected PNG or compares it
 * pixel by pixel with one read from disk, reporting how many pixels differ and where the first is.
 * A modal dialog blocks its caller in the dialog's loop, so its comparison runs from a timer.
 * ExpectModalDialogMatchesGolden stores its arguments in g_modal and sets a zero-delay timer. The
 * timer's callback runs inside that loop, finds the dialog by caption, compares it and posts the
 * closing command.
 */
#include "testing/golden.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "user32/harness/ui_driver.h"

namespace vyx::testing {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<png_byte> rgb;  // top row first
};

Picture CaptureScreen(const RECT& area) {
    Picture p{area.right - area.left, area.bottom - area.top, {}};
    HDC screen = GetDC(nullptr);
    BITMAPINFO info{};
    // A negative height makes the bitmap top-down, matching Picture's row order; each pixel takes
    // 4 bytes, stored blue, green, red, unused.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), p.width, -p.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, p.width, p.height, screen, area.left, area.top, SRCCOPY);
    const auto* bgrx = static_cast<const png_byte*>(bits);
    // Reorders each 4-byte pixel into red, green, blue and drops the fourth byte.
    for (size_t i = 0; i < size_t(p.width) * p.height; ++i)
        p.rgb.insert(p.rgb.end(), {bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]});
    // The old bitmap goes back into the memory DC before the copy is deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(copy);
    ReleaseDC(nullptr, screen);
    return p;
}

bool WritePicture(const std::string& file, const Picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = p.width;
    image.height = p.height;
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 lets libpng compute the row length from the width.
    return png_image_write_to_file(&image, file.c_str(), 0, p.rgb.data(), 0, nullptr) != 0;
}

bool ReadPicture(const std::string& file, Picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    p.width = image.width;
    p.height = image.height;
    // The format is set to RGB first, so the buffer size is width times height times 3.
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr) != 0;
}

}  // namespace

void ExpectScreenMatchesGolden(const std::string& dir, const RECT& area, const std::string& name) {
    std::string file = dir + "/" + name + ".png";
    Picture got = CaptureScreen(area);
    // Update mode writes the capture as the expected picture and skips the comparison.
    const char* update = std::getenv("VYX_UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        EXPECT_TRUE(WritePicture(file, got)) << file;
        return;
    }
    Picture want;
    ASSERT_TRUE(ReadPicture(file, want))
        << "no expected picture " << file << " (VYX_UPDATE_GOLDENS=1 writes it)";
    // Sizes are asserted first, so the loop below stays inside want.rgb.
    ASSERT_EQ(got.width, want.width) << name;
    ASSERT_EQ(got.height, want.height) << name;
    size_t differing = 0, first = got.rgb.size();
    for (size_t i = 0; i < got.rgb.size(); i += 3)
        if (got.rgb[i] != want.rgb[i] || got.rgb[i + 1] != want.rgb[i + 1] ||
            got.rgb[i + 2] != want.rgb[i + 2]) {
            // i counts bytes, so i / 3 is the pixel index: at width 100, i = 603 is pixel 201,
            // reported as x 1, y 2.
            if (!differing) first = i / 3;
            ++differing;
        }
    EXPECT_EQ(differing, 0u) << name << ": first at x " << first % got.width << ", y "
                             << first / got.width;
    // The differing capture is saved under the test temp folder for inspection.
    if (differing) WritePicture(std::string(::testing::TempDir()) + name + ".got.png", got);
}

namespace {

struct ModalPicture {
    std::string dir, caption, name;
    int closing = 0;
};
// Shared between ExpectModalDialogMatchesGolden and the timer callback, so only one modal picture
// can be pending at a time.
ModalPicture g_modal;

// Runs inside the dialog's loop: timers come after painting, so the dialog
// is fully painted by then.
void CALLBACK PictureOfModal(HWND, UINT, UINT_PTR id, DWORD) {
    // Killed first so that the callback runs once.
    KillTimer(nullptr, id);
    // #32770 is the standard dialog class; the caption tells this dialog apart.
    HWND dialog = FindWindowA("#32770", g_modal.caption.c_str());
    RECT area{};
    if (!dialog || !GetWindowRect(dialog, &area)) {
        ADD_FAILURE() << "no dialog " << g_modal.caption;
        return;
    }
    ExpectScreenMatchesGolden(g_modal.dir, area, g_modal.name);
    // Lets the dialog be answered again once its picture is taken.
    user32::ui::SetFallback(user32::ui::Fallback::DefaultButton);
    // Posted, not sent, so the dialog handles the command in its own loop after this callback
    // returns.
    PostMessageA(dialog, WM_COMMAND, WPARAM(g_modal.closing), 0);
}

}  // namespace

void ExpectModalDialogMatchesGolden(const std::string& dir, const std::string& caption,
                                    const std::string& name, int closing) {
    g_modal = {dir, caption, name, closing};
    // Nobody answers the box before its picture is taken.
    user32::ui::SetFallback(user32::ui::Fallback::Wait);
    // A thread timer with no window and no delay fires from whatever loop runs next, here the
    // modal dialog's.
    SetTimer(nullptr, 0, 0, PictureOfModal);
}

}  // namespace vyx::testing
