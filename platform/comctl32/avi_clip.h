// The parts of a RIFF AVI file that the animation control plays: the frame
// time, the picture format and where each frame's bits lie.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win32/types.h"

namespace vyx::comctl32 {

struct AviClip {
    DWORD microsPerFrame = 0;
    LONG width = 0;
    LONG height = 0;
    WORD bitCount = 0;
    DWORD compression = 0;          // 0 uncompressed, 1 RLE8
    std::string format;             // the stream's BITMAPINFOHEADER and colour table
    std::vector<std::string_view> frames;  // views into `bytes`
    std::string bytes;
};

// Parses a clip; false (with the reason) for anything the control cannot
// play: not RIFF AVI, a chunk that runs past its parent, no video stream, a
// compression other than none or RLE8, no frames.
bool ParseAviClip(std::string bytes, AviClip& clip, std::string& reason);

// A small uncompressed 8-bit clip: `frames` frames of width x height, each
// a band of one colour that moves down a row per frame. For the clips the
// installation ships and for tests.
std::string MakeAviClip(LONG width, LONG height, int frames, DWORD microsPerFrame);

}  // namespace vyx::comctl32
