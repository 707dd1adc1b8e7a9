/*
 * Reads a machine description's list of zoom modes into ZoomMode records and answers whether a
 * display mode is among them. ParseZoomModes splits the text on blanks and tabs, ParseMode tells a
 * two-part word from a three-part one by its 'x' separators, and TakeNumber consumes one positive
 * number at a time from the word's front.
 */
#include "zoom_modes.h"

#include <charconv>

namespace vyx::msgtrap {
namespace {

// One positive number up to the next 'x' or the end; advances past the 'x'.
bool TakeNumber(std::string_view& word, int& out, bool last) {
    size_t x = word.find('x');
    // A number before the last must be followed by 'x' and the last must not be, so a word with a
    // third 'x' fails on its bits part.
    if (last != (x == std::string_view::npos)) return false;
    std::string_view digits = word.substr(0, x);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    if (error != std::errc() || end != digits.data() + digits.size() || out <= 0) return false;
    word.remove_prefix(last ? word.size() : x + 1);
    return true;
}

bool ParseMode(std::string_view word, ZoomMode& mode) {
    // Different first and last 'x' means two or more; "800x600x16" fills all three fields, while
    // "640x480" leaves bitsPerPixel 0.
    bool withDepth = word.find('x') != word.rfind('x');
    return TakeNumber(word, mode.width, false) && TakeNumber(word, mode.height, !withDepth) &&
           (!withDepth || TakeNumber(word, mode.bitsPerPixel, true));
}

}  // namespace

std::optional<std::vector<ZoomMode>> ParseZoomModes(std::string_view text) {
    std::vector<ZoomMode> modes;
    if (text == "none") return modes;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of(" \t", at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) {
            ZoomMode mode;
            if (!ParseMode(text.substr(at, end - at), mode)) return std::nullopt;
            modes.push_back(mode);
        }
        at = end + 1;
    }
    // Empty or all-blank text counts as malformed; only the exact word "none" yields an empty
    // list.
    if (modes.empty()) return std::nullopt;
    return modes;
}

bool IsZoomable(const std::vector<ZoomMode>& modes, int width, int height, int bitsPerPixel) {
    for (const ZoomMode& m : modes)
        if (m.width == width && m.height == height &&
            (m.bitsPerPixel == 0 || m.bitsPerPixel == bitsPerPixel))
            return true;
    return false;
}

}  // namespace vyx::msgtrap
