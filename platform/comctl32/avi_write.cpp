/*
 * Writes a minimal AVI that ParseAviClip accepts: a main header, one stream list with an 8-bit
 * grey-ramp picture format, the frames as 00db chunks in a movi list, and an idx1 entry for each
 * frame.
 */
#include <cstring>

#include "avi_clip.h"

namespace vyx::comctl32 {
namespace {

// Values go in the host's byte order.
void Put32(std::string& out, DWORD value) { out.append(reinterpret_cast<const char*>(&value), 4); }
void Put16(std::string& out, WORD value) { out.append(reinterpret_cast<const char*>(&value), 2); }

std::string Chunk(const char* id, const std::string& body) {
    std::string out(id, 4);
    Put32(out, DWORD(body.size()));
    out += body;
    // The size field keeps the unpadded length; the pad byte keeps the next chunk at an even
    // offset.
    if (body.size() & 1) out += '\0';
    return out;
}

std::string List(const char* type, const std::string& body) {
    return Chunk("LIST", std::string(type, 4) + body);
}

std::string MainHeader(LONG width, LONG height, int frames, DWORD micros) {
    std::string h;
    for (DWORD v : {micros, DWORD(0), DWORD(0), DWORD(0x10), DWORD(frames), DWORD(0), DWORD(1),
                    DWORD(0), DWORD(width), DWORD(height), DWORD(0), DWORD(0), DWORD(0), DWORD(0)})
        Put32(h, v);
    return Chunk("avih", h);
}

std::string StreamHeader(LONG width, LONG height, int frames, DWORD micros, DWORD frameSize) {
    std::string h = "vids";
    h.append("DIB ", 4);
    // The scale is the frame time and the rate is one million, so rate over scale gives frames per
    // second: 100000 microseconds give 10.
    for (DWORD v : {DWORD(0), DWORD(0), DWORD(0), micros, DWORD(1000000), DWORD(0),
                    DWORD(frames), frameSize, DWORD(0xFFFFFFFF), DWORD(0)})
        Put32(h, v);
    for (WORD v : {WORD(0), WORD(0), WORD(width), WORD(height)}) Put16(h, v);
    return Chunk("strh", h);
}

std::string PictureFormat(LONG width, LONG height, DWORD frameSize) {
    std::string f;
    for (DWORD v : {DWORD(40), DWORD(width), DWORD(height)}) Put32(f, v);
    Put16(f, 1);
    Put16(f, 8);
    for (DWORD v : {DWORD(0), frameSize, DWORD(0), DWORD(0), DWORD(256), DWORD(0)}) Put32(f, v);
    // Entry i sets blue, green and red each to i.
    for (int i = 0; i < 256; ++i) Put32(f, DWORD(i * 0x010101));  // grey ramp
    return Chunk("strf", f);
}

}  // namespace

std::string MakeAviClip(LONG width, LONG height, int frames, DWORD microsPerFrame) {
    // 8-bit rows pad to four bytes: a width of 10 gives a stride of 12, and a height of 8 gives a
    // frame of 96 bytes.
    DWORD stride = DWORD((width + 3) & ~3);
    DWORD frameSize = stride * DWORD(height);
    std::string movi;
    std::string index;
    // Index offsets count from the movi list's type, which takes the first four bytes.
    DWORD offset = 4;
    for (int i = 0; i < frames; ++i) {
        std::string bits(frameSize, char(0x20));
        // The band sits on row i modulo height, so it wraps back to row 0.
        LONG row = height ? i % height : 0;
        std::memset(bits.data() + row * stride, 0xE0, stride);
        std::string frame = Chunk("00db", bits);
        index += "00db";
        Put32(index, 0x10);
        Put32(index, offset);
        Put32(index, frameSize);
        offset += DWORD(frame.size());
        movi += frame;
    }
    std::string headers = MainHeader(width, height, frames, microsPerFrame) +
                          List("strl", StreamHeader(width, height, frames, microsPerFrame,
                                                    frameSize) +
                                           PictureFormat(width, height, frameSize));
    std::string body = "AVI " + List("hdrl", headers) + List("movi", movi) + Chunk("idx1", index);
    return Chunk("RIFF", body);
}

}  // namespace vyx::comctl32
