// Fonts realized for drawing: a logical font becomes a free face at a pixel
// size (FreeType), with Windows-style metrics and a cache of the glyphs it
// has drawn. Realized fonts are shared by every device context of the
// process and stay cached, so drawing the same few characters again costs a
// look-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win32.h"

namespace vyx::gdi32 {

struct FaceRow;

// One character as drawn: a 1-bit coverage in bytes (1 = ink), placed
// against the pen position on the baseline.
struct Glyph {
    int advance = 0;
    int left = 0;  // first column, right of the pen
    int top = 0;   // first row, above the baseline
    int width = 0, height = 0;
    std::vector<uint8_t> ink;  // width * height
};

// Lines the font draws through its text, relative to the baseline (down is positive).
struct Decorations {
    int underlineOffset = 1, underlineThickness = 1;
    int strikeOffset = -3, strikeThickness = 1;
};

class RealizedFont {
  public:
    RealizedFont(const LOGFONTA& font, const FaceRow& row, UINT codePage);
    ~RealizedFont();

    const TEXTMETRICA& Metrics() const { return metrics_; }
    const Decorations& Lines() const { return lines_; }
    // The Windows face drawn, in the machine's ANSI code page.
    const std::string& FaceName() const { return faceName_; }
    // The glyph of each character (UTF-16 units), in order. The pointers
    // stay valid as long as the font.
    void GlyphsOf(const WCHAR* chars, size_t count, std::vector<const Glyph*>& out);

  private:
    struct Engine;  // the FreeType faces and the glyph cache
    void Measure(const LOGFONTA& font, const FaceRow& row, UINT codePage);

    std::unique_ptr<Engine> engine_;
    TEXTMETRICA metrics_{};
    Decorations lines_;
    std::string faceName_;
};

// The realized font of a logical font on the current machine (its font list
// and code page decide the face).
std::shared_ptr<RealizedFont> Realize(const LOGFONTA& font);

}  // namespace vyx::gdi32
