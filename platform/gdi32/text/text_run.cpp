/*
 * Finds the realized font of a context's selection, falling back to the default font, and lays a
 * byte string out in it: decoded characters, their cached glyphs, per-character advances and their
 * total width.
 */
#include "text_run.h"

#include "gdi32/objects/gdi_objects.h"

namespace vyx::gdi32 {

std::shared_ptr<RealizedFont> FontOf(const DeviceContext& dc) {
    auto* font = As<FontData>(FindObject(dc.font));
    if (!font) font = As<FontData>(FindObject(DefaultFont()));
    return Realize(font->logfont);
}

void LayOut(const DeviceContext& dc, const char* text, int count, const INT* widths, TextRun& out) {
    out.font = FontOf(dc);
    DecodeAnsi(text, count, out.text);
    out.font->GlyphsOf(out.text.chars.data(), out.text.chars.size(), out.glyphs);
    out.advances.resize(out.glyphs.size());
    out.width = 0;
    for (size_t i = 0, byte = 0; i < out.glyphs.size(); byte += out.text.bytes[i++]) {
        // A double-byte character takes the sum of its two per-byte widths: bytes 1, 2, 1 with
        // widths 5, 6, 7, 8 give advances 5, 13, 8.
        out.advances[i] = !widths                  ? out.glyphs[i]->advance
                          : out.text.bytes[i] == 2 ? widths[byte] + widths[byte + 1]
                                                   : widths[byte];
        out.width += out.advances[i];
    }
}

}  // namespace vyx::gdi32
