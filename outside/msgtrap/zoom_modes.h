// The display modes in which an adapter can zoom its TV picture, as the
// machine description lists them in the adapter's `tv_zoom_modes` field:
// "none", or modes separated by blanks, each WIDTHxHEIGHT (any colour depth)
// or WIDTHxHEIGHTxBITS.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyx::msgtrap {

// What an adapter without the field can zoom.
inline constexpr const char* kDefaultZoomModes = "640x480 800x600 1024x768";

struct ZoomMode {
    int width = 0, height = 0;
    int bitsPerPixel = 0;  // 0: any
};

// The modes of a field's text; nothing for a malformed text.
std::optional<std::vector<ZoomMode>> ParseZoomModes(std::string_view text);

bool IsZoomable(const std::vector<ZoomMode>& modes, int width, int height, int bitsPerPixel);

}  // namespace vyx::msgtrap
