/*
 * Tests the link-file encoder and decoder. Fields written by EncodeLinkFile must come back from
 * DecodeLinkFile, and the header must hold fixed values. Truncated or damaged bytes must be
 * refused without writing to the result, and files with an item list and UTF-16 texts must be
 * read. Some tests patch encoded bytes at offsets counted from the end of the 76-byte header.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "shell32/link_file.h"
#include "win32.h"

using vyx::shell32::DecodeLinkFile;
using vyx::shell32::EncodeLinkFile;
using vyx::shell32::LinkData;

namespace {

// Every field gets a value unlike its default, so a field the encoder drops shows as a mismatch.
LinkData FullLink() {
    LinkData link;
    link.path = "C:\\Program Files\\Vyx\\movie.exe";
    link.description = "Watch a movie";
    link.relativePath = ".\\movie.exe";
    link.workingDirectory = "C:\\Program Files\\Vyx";
    link.arguments = "/full";
    link.iconLocation = "C:\\WINDOWS\\SYSTEM\\shell32.dll";
    link.iconIndex = 3;
    link.showCommand = 7;
    link.hotkey = 0x0641;
    link.fileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    link.fileSize = 12345;
    return link;
}

// Uses EXPECT, not ASSERT, so every differing field is reported, not only the first.
void ExpectSame(const LinkData& a, const LinkData& b) {
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.relativePath, b.relativePath);
    EXPECT_EQ(a.workingDirectory, b.workingDirectory);
    EXPECT_EQ(a.arguments, b.arguments);
    EXPECT_EQ(a.iconLocation, b.iconLocation);
    EXPECT_EQ(a.iconIndex, b.iconIndex);
    EXPECT_EQ(a.showCommand, b.showCommand);
    EXPECT_EQ(a.hotkey, b.hotkey);
    EXPECT_EQ(a.fileAttributes, b.fileAttributes);
    EXPECT_EQ(a.fileSize, b.fileSize);
}

// Appends the two bytes of v in the machine's byte order, for building file bytes by hand.
void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }

}  // namespace

TEST(LinkFile, RoundTrip) {
    LinkData bare;
    bare.path = "C:\\a.exe";
    // The bare link sets only the path, so the other fields must come back at their defaults.
    for (const LinkData& link : {FullLink(), bare}) {
        SCOPED_TRACE(link.path);
        std::string bytes = EncodeLinkFile(link);
        LinkData read;
        ASSERT_TRUE(DecodeLinkFile(bytes, 1252, read));
        ExpectSame(read, link);
    }
}

TEST(LinkFile, HeaderAsTheFormatFixesIt) {
    std::string bytes = EncodeLinkFile(FullLink());
    ASSERT_GE(bytes.size(), 76u);
    uint32_t headerSize = 0, flags = 0;
    std::memcpy(&headerSize, bytes.data(), 4);
    std::memcpy(&flags, bytes.data() + 20, 4);
    // 0x4C is 76, which is why the other tests treat byte 76 as the first after the header.
    EXPECT_EQ(headerSize, 0x4Cu);
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x01\x14\x02\x00", 4));
    EXPECT_EQ(flags, 0x7Eu) << "link info and the five texts, ANSI, no item list";
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0')) << "no extra blocks";
}

// Every cut of a valid file, and damaged headers, are refused without
// touching the result.
TEST(LinkFile, DamagedFilesAreRefused) {
    std::string bytes = EncodeLinkFile(FullLink());
    size_t lastNeeded = bytes.size() - 4;  // the empty list of extra blocks may be missing
    for (size_t cut = 0; cut < lastNeeded; ++cut) {
        LinkData read;
        read.path = "untouched";
        EXPECT_FALSE(DecodeLinkFile(bytes.substr(0, cut), 1252, read)) << "cut at " << cut;
        EXPECT_EQ(read.path, "untouched");
    }
    struct Case {
        size_t at;
        char byte;
    } damages[] = {{0, 0x4D}, {4, 0x02}, {19, 0x47}};
    for (const Case& d : damages) {
        std::string damaged = bytes;
        damaged[d.at] = d.byte;
        LinkData read;
        EXPECT_FALSE(DecodeLinkFile(damaged, 1252, read)) << "byte " << d.at;
    }
    std::string badOffset = bytes;
    badOffset[76 + 16] = 0x7F;  // the local path's offset points past the block
    LinkData read;
    EXPECT_FALSE(DecodeLinkFile(badOffset, 1252, read));
}

// Files of later shells: an item list first, texts in UTF-16.
TEST(LinkFile, ReadsAnItemListAndWideTexts) {
    LinkData link;
    link.path = "C:\\x.exe";
    std::string ansi = EncodeLinkFile(link);
    // Keeps the 76-byte header of a path-only file and rewrites its flags at offset 20 to announce
    // an item list and one text.
    std::string bytes = ansi.substr(0, 76);
    uint32_t flags = 0x01 | 0x02 | 0x04 | 0x80;
    std::memcpy(bytes.data() + 20, &flags, 4);
    // List size 6: one item of 4 bytes, its own size field included, plus the 2-byte zero that
    // ends the list.
    Put16(bytes, 6);
    bytes += std::string("\x04\x00\xAA\xBB\x00\x00", 6);  // one item, then the end
    // Leaves out the last 4 bytes, the empty list of extra blocks, which is appended again after
    // the text.
    bytes += ansi.substr(76, ansi.size() - 76 - 4);      // the link information
    const char16_t name[] = u"Caf\u00e9";
    // A UTF-16 text is a count of 4 characters, then 8 bytes, with no terminator.
    Put16(bytes, 4);
    bytes.append(reinterpret_cast<const char*>(name), 8);
    bytes += std::string(4, '\0');
    LinkData read;
    ASSERT_TRUE(DecodeLinkFile(bytes, 1252, read));
    EXPECT_EQ(read.path, "C:\\x.exe");
    // The wide description comes back as code-page bytes, with é as 0xE9.
    EXPECT_EQ(read.description, "Caf\xE9");
}
