/*
 * Parses a RIFF AVI file without copying it: clip.bytes owns the data, and every chunk and frame
 * view points into it. ParseAviClip splits the top level, finds the RIFF AVI chunk, splits its
 * body into the hdrl and movi lists, reads the frame time and the first video stream's format from
 * hdrl, and collects the frame chunks from movi.
 */
#include "avi_clip.h"

#include <cstring>

namespace vyx::comctl32 {
namespace {

// The biCompression values of BI_RGB and BI_RLE8.
constexpr DWORD kRgb = 0;
constexpr DWORD kRle8 = 1;

// Copies the four bytes at at into a DWORD; every caller first checks that they lie within bytes.
DWORD Le32(std::string_view bytes, size_t at) {
    DWORD value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

struct Chunk {
    std::string_view id;
    std::string_view listType;  // for "RIFF" and "LIST"
    std::string_view body;      // after the list type for lists
};

// Splits a chunk sequence; false when a chunk claims more bytes than its
// parent holds.
bool SplitChunks(std::string_view bytes, std::vector<Chunk>& out) {
    size_t at = 0;
    // Fewer than eight trailing bytes are ignored.
    while (at + 8 <= bytes.size()) {
        Chunk chunk;
        chunk.id = bytes.substr(at, 4);
        DWORD size = Le32(bytes, at + 4);
        // Compared as a difference, so a huge size cannot overflow at + 8 + size.
        if (size > bytes.size() - at - 8) return false;
        chunk.body = bytes.substr(at + 8, size);
        // A list shorter than its four-byte type keeps no list type and keeps its whole body.
        if ((chunk.id == "RIFF" || chunk.id == "LIST") && size >= 4) {
            chunk.listType = chunk.body.substr(0, 4);
            chunk.body.remove_prefix(4);
        }
        out.push_back(chunk);
        // Bodies are padded to an even length: a 5-byte body moves on 14 bytes.
        at += 8 + size + (size & 1);
    }
    return true;
}

const Chunk* FindChunk(const std::vector<Chunk>& chunks, std::string_view id,
                       std::string_view listType = {}) {
    for (const Chunk& c : chunks)
        if (c.id == id && (listType.empty() || c.listType == listType)) return &c;
    return nullptr;
}

bool ReadHeaders(std::string_view hdrl, AviClip& clip, std::string& reason) {
    std::vector<Chunk> headers;
    if (!SplitChunks(hdrl, headers)) return reason = "damaged header list", false;
    const Chunk* avih = FindChunk(headers, "avih");
    if (!avih || avih->body.size() < 40) return reason = "no main header", false;
    clip.microsPerFrame = Le32(avih->body, 0);
    for (const Chunk& c : headers) {
        if (c.id != "LIST" || c.listType != "strl") continue;
        std::vector<Chunk> stream;
        if (!SplitChunks(c.body, stream)) return reason = "damaged stream list", false;
        const Chunk* strh = FindChunk(stream, "strh");
        const Chunk* strf = FindChunk(stream, "strf");
        // Streams other than video are skipped; the first vids stream found is the one read.
        if (!strh || !strf || strh->body.size() < 4 || strh->body.substr(0, 4) != "vids") continue;
        if (strf->body.size() < 40) return reason = "short picture format", false;
        clip.format = std::string(strf->body);
        // Offsets 4, 8, 14 and 16 are biWidth, biHeight, biBitCount and biCompression in the
        // BITMAPINFOHEADER.
        clip.width = LONG(Le32(strf->body, 4));
        clip.height = LONG(Le32(strf->body, 8));
        std::memcpy(&clip.bitCount, strf->body.data() + 14, sizeof clip.bitCount);
        clip.compression = Le32(strf->body, 16);
        return true;
    }
    return reason = "no video stream", false;
}

}  // namespace

bool ParseAviClip(std::string bytes, AviClip& clip, std::string& reason) {
    // Reset first, so a failed parse leaves no frames from an earlier clip.
    clip = AviClip();
    clip.bytes = std::move(bytes);
    std::vector<Chunk> top;
    if (!SplitChunks(clip.bytes, top)) return reason = "damaged file", false;
    const Chunk* riff = FindChunk(top, "RIFF", "AVI ");
    if (!riff) return reason = "not a RIFF AVI file", false;
    std::vector<Chunk> lists;
    if (!SplitChunks(riff->body, lists)) return reason = "damaged file", false;
    const Chunk* hdrl = FindChunk(lists, "LIST", "hdrl");
    const Chunk* movi = FindChunk(lists, "LIST", "movi");
    if (!hdrl || !movi) return reason = "no header or frame list", false;
    if (!ReadHeaders(hdrl->body, clip, reason)) return false;
    if (clip.compression != kRgb && clip.compression != kRle8)
        return reason = "compression not supported", false;
    if (clip.microsPerFrame == 0) return reason = "no frame time", false;

    std::vector<Chunk> frames;
    if (!SplitChunks(movi->body, frames)) return reason = "damaged frame list", false;
    for (const Chunk& c : frames)
        if (c.id.substr(2) == "db" || c.id.substr(2) == "dc") clip.frames.push_back(c.body);
    if (clip.frames.empty()) return reason = "no frames", false;
    return true;
}

}  // namespace vyx::comctl32
