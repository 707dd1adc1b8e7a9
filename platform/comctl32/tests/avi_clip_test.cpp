/*
 * Checks ParseAviClip against clips made by MakeAviClip. A good clip must read back with its size,
 * frame time, 8-bit depth and frame count. Each damaged variant must be refused with a reason. The
 * variants spoil one thing each, either by replacing the first occurrence of a chunk tag or by
 * patching bytes at an offset found from a tag.
 */
#include <gtest/gtest.h>

#include <functional>

#include "comctl32/avi_clip.h"

using vyx::comctl32::AviClip;
using vyx::comctl32::MakeAviClip;
using vyx::comctl32::ParseAviClip;

TEST(AviClip, ReadsWhatTheWriterMakes) {
    AviClip clip;
    std::string reason;
    ASSERT_TRUE(ParseAviClip(MakeAviClip(30, 20, 6, 50000), clip, reason)) << reason;
    EXPECT_EQ(clip.microsPerFrame, 50000u);
    EXPECT_EQ(clip.width, 30);
    EXPECT_EQ(clip.height, 20);
    EXPECT_EQ(clip.bitCount, 8);
    EXPECT_EQ(clip.frames.size(), 6u);
    // At one byte per pixel, a 30-pixel row pads to 32 bytes, so a frame is 32 * 20 = 640 bytes.
    EXPECT_EQ(clip.frames[0].size(), 32u * 20u);  // rows padded to four bytes
}

// Each row spoils a good clip in one way; none may be played.
TEST(AviClip, RefusesDamagedClips) {
    const std::string good = MakeAviClip(8, 8, 3, 100000);
    auto replace = [&](const std::string& what, const std::string& with) {
        std::string bad = good;
        // Replaces only the first occurrence of the tag.
        bad.replace(bad.find(what), what.size(), with);
        return bad;
    };
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", replace("RIFF", "RIFX")},
        {"a WAVE file", replace("AVI ", "WAVE")},
        {"truncated", good.substr(0, good.size() / 2)},
        {"no video stream", replace("vids", "auds")},
        {"compressed", [&] {
             std::string bad = good;
             // Chunk data starts 8 bytes after the tag (4 for the id, 4 for the size). Offset 16
             // in the BITMAPINFOHEADER is biCompression, after biSize, biWidth and biHeight (4
             // each) and biPlanes and biBitCount (2 each).
             size_t format = bad.find("strf") + 8;
             bad[format + 16] = 'M';  // a four-character codec code
             return bad;
         }()},
        {"no frames", [&] {
             std::string bad = good;
             // Changes the third character of every 00db frame chunk tag, leaving no chunk that
             // reads as a frame.
             for (size_t at; (at = bad.find("00db")) != std::string::npos;) bad[at + 2] = 'w';
             return bad;
         }()},
        {"no frame time", [&] {
             std::string bad = good;
             size_t header = bad.find("avih") + 8;
             // The first field of the avih header is the microseconds per frame; zeroing its four
             // bytes leaves a zero frame time.
             std::fill(bad.begin() + long(header), bad.begin() + long(header) + 4, '\0');
             return bad;
         }()},
    };
    for (const Case& c : cases) {
        AviClip clip;
        std::string reason;
        EXPECT_FALSE(ParseAviClip(c.bytes, clip, reason)) << c.name;
        // A refusal must also say why.
        EXPECT_FALSE(reason.empty()) << c.name;
    }
}
