/*
 * Runs resource text through ParseResourceSource and EncodeResources, then checks the encoded
 * blobs byte by byte: string blocks, a dialog template, error messages and the code-page check.
 * BuildImage gets its own test: it turns a list of blobs into one image, checked through the
 * ResourceImageHeader and ResourceImageEntry layouts. Byte expectations are built as little-endian
 * 16-bit words.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "image.h"
#include "user32/resources/resource_image.h"

using namespace vyx::vyxrc;

namespace {

// An empty vector means failure, and error then holds the parser's or the encoder's message.
// "x.vrc" is the file name used for every error prefix and for resolving relative file names. The
// inputs list is filled but not checked.
std::vector<Blob> Encode(const std::string& text, std::string& error) {
    ResourceSource source;
    std::vector<Blob> blobs;
    std::vector<std::string> inputs;
    if (!ParseResourceSource(text, "x.vrc", source, error)) return {};
    if (!EncodeResources(source, "x.vrc", blobs, inputs, error)) return {};
    return blobs;
}

// Writes each word low byte first, so {0x80C8} becomes the bytes C8 80, the order used in the
// encoded blobs.
std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
    std::vector<uint8_t> out;
    for (uint16_t w : words) {
        out.push_back(uint8_t(w));
        out.push_back(uint8_t(w >> 8));
    }
    return out;
}

}  // namespace

// Id 17 falls in the block for ids 16..31, which is named 17 / 16 + 1 = 2. The block holds 16
// counted strings: id 16 is empty (0), id 17 is 2, 'A', 0xE9 (é as one UTF-16 unit), and ids
// 18..31 are 14 zero counts. The explicitly empty id 31 looks the same as one that was never
// given.
TEST(ResourceImage, StringsGoInBlocksOfSixteenCountedUtf16Strings) {
    std::string error;
    auto blobs = Encode("language 0x40c\nstrings\n 17 \"A\xc3\xa9\"\n 31 \"\"\nend\n", error);
    ASSERT_EQ(blobs.size(), 1u) << error;
    EXPECT_EQ(blobs[0].type, 6);
    EXPECT_EQ(blobs[0].name, 2);  // ids 16..31
    EXPECT_EQ(blobs[0].language, 0x40c);
    EXPECT_EQ(blobs[0].bytes, Words({0, 2, 'A', 0xE9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Header words: the style split low then high (0x00C0, 0x80C8, the default style plus DS_SETFONT),
// exStyle, 2 items, x y cx cy, no menu, no class, "Hi", then point size 8 and face "A". That makes
// 17 words, or 34 bytes.
TEST(ResourceImage, DialogTemplateHasThePlatformLayout) {
    std::string error;
    auto blobs = Encode(
        "dialog 7 1 2 30 40\n caption \"Hi\"\n font 8 \"A\"\n"
        " control button 1 \"OK\" 3 4 5 6\n control \"X\" 9 12 0 0 1 1 0x5\nend\n",
        error);
    ASSERT_EQ(blobs.size(), 1u) << error;
    std::vector<uint8_t> expected = Words({0x00C0, 0x80C8, 0, 0, 2, 1, 2, 30, 40, 0, 0, 'H', 'i',
                                           0, 8, 'A', 0});
    expected.resize(36, 0);  // align the first item to 4 bytes
    // Item 1 is 15 words, so it runs from byte 36 to 66 and is padded to 68. Its style is only
    // WS_CHILD | WS_VISIBLE (high word 0x5000). The class "button" is written as 0xFFFF and an
    // ordinal, and a final 0 word ends the item.
    auto item1 = Words({0, 0x5000, 0, 0, 3, 4, 5, 6, 1, 0xFFFF, 0x80, 'O', 'K', 0, 0});
    expected.insert(expected.end(), item1.begin(), item1.end());
    expected.resize(68, 0);
    // Item 2 shows the other forms. The unknown class "X" is written as a zero-terminated string.
    // The numeric text 12 becomes 0xFFFF followed by 12. Style 0x5 is combined with the forced
    // child and visible bits.
    auto item2 = Words({5, 0x5000, 0, 0, 0, 0, 1, 1, 9, 'X', 0, 0xFFFF, 12, 0});
    expected.insert(expected.end(), item2.begin(), item2.end());
    EXPECT_EQ(blobs[0].bytes, expected);
}

TEST(ResourceImage, BadTextAndFilesAreReportedWithTheirLine) {
    std::string dir = ::testing::TempDir();
    std::ofstream(dir + "/notabitmap.bmp") << "hello";
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"strings\n 1 \"\xff\"\nend\n", "x.vrc:2: text is not valid UTF-8"},
        {"strings\n 1 \"\xe3\x81\"\nend\n", "x.vrc:2: text is not valid UTF-8"},
        {"bitmap 1 \"" + dir + "/missing.bmp\"\n", "x.vrc:1: cannot read "},
        {"\nbitmap 1 \"" + dir + "/notabitmap.bmp\"\n", "x.vrc:2: "},
    };
    for (const Case& c : cases) {
        std::string error;
        Encode(c.text, error);
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    }
}

// Every character of a language's strings must exist in that language's ANSI
// code page, double-byte and Thai ones included.
TEST(ResourceImage, StringsMustFitTheCodePageOfTheirLanguage) {
    struct Case {
        const char* language;
        const char* text;  // UTF-8
        const char* error;  // empty when accepted
    } cases[] = {
        {"0x411", "\xe8\xa8\xad\xe5\xae\x9a\xef\xbd\x9e", ""},        // 設定～ (932)
        {"0x411", "\xe3\x80\x9c", "code page 932 lacks"},             // 〜: 932 has only ～
        {"0x804", "\xe8\xae\xbe\xe7\xbd\xae", ""},                   // 设置 (936)
        {"0x804", "\xec\x84\xa4", "code page 936 lacks"},             // 설
        {"0x404", "\xe8\xa8\xad\xe5\xae\x9a", ""},                   // 設定 (950)
        {"0x404", "\xe8\xae\xbe", "code page 950 lacks"},             // 设, simplified only
        {"0x412", "\xec\x84\xa4\xec\xa0\x95", ""},                   // 설정 (949)
        {"0x412", "\xe3\x81\x82\xd0\x96", ""},                        // あЖ are in 949 too
        {"0x412", "\xe0\xb8\x81", "code page 949 lacks"},             // ก
        {"0x41e", "\xe0\xb8\x81\xe0\xb8\xb2\xe0\xb8\xa3", ""},    // การ (874)
        {"0x41e", "\xc3\xa9", "code page 874 lacks"},                  // é
        {"0x419", "\xd0\x96\xd1\x91", ""},                             // Жё (1251)
        {"0x419", "\xc3\xa9", "code page 1251 lacks"},
        {"0x416", "\xc3\xa7\xc3\xa3", ""},                             // çã (1252)
        {"0x416", "\xd0\x96", "code page 1252 lacks"},
        {"0", "\xd0\x96\xe0\xb8\x81", ""},                            // neutral: no code page
    };
    for (const Case& c : cases) {
        std::string error;
        Encode(std::string("language ") + c.language + "\nstrings\n 1 \"" + c.text + "\"\nend\n",
               error);
        if (*c.error)
            EXPECT_NE(error.find(std::string("x.vrc:3: text has characters that ") + c.error),
                      std::string::npos)
                << c.language << " " << error;
        else
            EXPECT_EQ(error, "") << c.language;
    }
}

// Blobs are given as type, name, language and bytes, out of order. The image lists them sorted by
// type, then name, then language: (5,9), (6,1,0x407), (6,2,0x409). Each entry's offset is a
// multiple of 4.
TEST(ResourceImage, ImageIsSortedAlignedAndRejectsDuplicates) {
    std::vector<Blob> blobs = {{6, 2, 0x409, {1, 2, 3}}, {5, 9, 0, {4}}, {6, 1, 0x407, {5, 6}}};
    std::vector<uint8_t> image;
    std::string error;
    ASSERT_TRUE(BuildImage(blobs, image, error));
    vyx::user32::ResourceImageHeader header;
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(std::memcmp(header.magic, "VYXR", 4), 0);
    EXPECT_EQ(header.count, 3u);
    EXPECT_EQ(header.size, image.size());
    vyx::user32::ResourceImageEntry e[3];
    std::memcpy(e, image.data() + sizeof header, sizeof e);
    EXPECT_EQ(e[0].type, 5);
    EXPECT_EQ(e[1].name, 1);
    EXPECT_EQ(e[2].language, 0x409);
    for (const auto& entry : e) EXPECT_EQ(entry.offset % 4, 0u);
    // e[2] is the blob {1, 2, 3}, so its third byte is 3, which shows that the offsets point at
    // the data itself.
    EXPECT_EQ(image[e[2].offset + 2], 3);

    // A second (6, 1, 0x407) clashes with an existing blob even though it has no bytes. The
    // message gives the language in decimal: 0x407 is 1031.
    blobs.push_back({6, 1, 0x407, {}});
    EXPECT_FALSE(BuildImage(blobs, image, error));
    EXPECT_EQ(error, "resource 1 of type 6 defined twice for language 1031");
}
