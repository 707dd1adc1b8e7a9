/*
 * Copies each frame of an uncompressed clip into one DIB section built from the clip's stored
 * format, then blits it to the control's DC. An RLE8 clip, a short format or a failed section
 * leaves m_section null, and Draw then does nothing.
 */
#include "animate_paint.h"

#include <algorithm>
#include <cstring>

#include "win32.h"

namespace vyx::comctl32 {

FramePainter::FramePainter(const AviClip& clip) : m_clip(clip) {
    if (clip.compression != BI_RGB || clip.format.size() < sizeof(BITMAPINFOHEADER)) return;
    // The colour table follows the header in the stream's format; a table
    // shorter than the depth asks for is padded with black.
    std::string info = clip.format;
    info.resize(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), '\0');
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    m_section = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()),
                                 DIB_RGB_COLORS, &m_bits, nullptr, 0);
    if (!m_section) return;
    // Rows pad to four bytes: 10 pixels at 8 bits take 12, so a clip with a height of -20 needs
    // 240 bytes a frame.
    size_t stride = ((size_t(clip.width) * clip.bitCount + 31) / 32) * 4;
    m_frameBytes = stride * size_t(std::abs(clip.height));
}

FramePainter::~FramePainter() {
    if (m_section) DeleteObject(m_section);
}

void FramePainter::Draw(HDC dc, const RECT& client, int frame, bool centre) {
    if (!m_section || frame < 0 || size_t(frame) >= m_clip.frames.size()) return;
    std::string_view bits = m_clip.frames[size_t(frame)];
    // At most one frame's worth is copied; a shorter frame leaves the rest of the previous picture
    // in place.
    std::memcpy(m_bits, bits.data(), std::min(bits.size(), m_frameBytes));
    int width = m_clip.width, height = std::abs(m_clip.height);
    int x = centre ? (client.right - client.left - width) / 2 : 0;
    int y = centre ? (client.bottom - client.top - height) / 2 : 0;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, m_section);
    BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

}  // namespace vyx::comctl32
