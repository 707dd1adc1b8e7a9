// Draws an animation control's frames: each frame's bits go into one DIB
// section made from the clip's picture format, which is then copied to the
// control, centred when the control asks for it.
#pragma once

#include "avi_clip.h"
#include "win32/types.h"

namespace vyx::comctl32 {

class FramePainter {
public:
    explicit FramePainter(const AviClip& clip);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Draws frame `frame` into dc, whose origin is the control's client
    // area of size `client`. An RLE frame or a clip whose format has no DIB
    // section leaves the control as it is.
    void Draw(HDC dc, const RECT& client, int frame, bool centre);

private:
    const AviClip& m_clip;
    HBITMAP m_section = nullptr;
    void* m_bits = nullptr;
    size_t m_frameBytes = 0;
};

}  // namespace vyx::comctl32
