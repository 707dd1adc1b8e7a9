/*
 * Checks ReadAdapterInfoBlock on both layouts of the adapter info block. BlockBuilder writes a
 * distinct value at each offset the reader interprets. Nt() derives the NT block by cutting out
 * bytes 428 to 2987, so every trailer field sits 2560 bytes earlier there. One test compares all
 * fields in both layouts; the other checks that text filling a whole 100-byte field ends at the
 * field boundary.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "infoblock.h"

namespace {

// Builds a 9x block with a distinct value in every interpreted field; the NT
// block is the same without the region at 428..2987.
class BlockBuilder {
public:
    // The block starts zero-filled at the 9x size, so unset fields, and the byte after each text,
    // read as zero.
    BlockBuilder() : block_(kInfoBlockSize9x, 0) {}
    BlockBuilder& Dword(int offset, DWORD v) { return Put(offset, &v, 4); }
    BlockBuilder& Word(int offset, WORD v) { return Put(offset, &v, 2); }
    BlockBuilder& Byte(int offset, BYTE v) { return Put(offset, &v, 1); }
    BlockBuilder& Text(int offset, const char* text, size_t size) { return Put(offset, text, size); }
    // Nothing checks bounds, so offset + n must stay within kInfoBlockSize9x.
    BlockBuilder& Put(int offset, const void* p, size_t n) {
        std::memcpy(block_.data() + offset, p, n);
        return *this;
    }
    std::vector<BYTE> Win9x() const { return block_; }
    std::vector<BYTE> Nt() const {
        std::vector<BYTE> nt(block_);
        // Erasing [428, 2988) removes 2560 bytes, and what remains must be exactly the NT size.
        nt.erase(nt.begin() + 428, nt.begin() + 2988);
        EXPECT_EQ(nt.size(), size_t(kInfoBlockSizeNt));
        return nt;
    }

private:
    std::vector<BYTE> block_;
};

BlockBuilder FullBlock() {
    BlockBuilder b;
    b.Dword(0, 0x03000001).Dword(4, 0x01005659).Dword(8, 0x11111111).Dword(12, 0x22222222);
    // Each text size counts the terminating zero: 13 for the twelve characters of the device name,
    // 16 for the driver key, 9 for "Enum\PCI".
    b.Text(16, "\\\\.\\DISPLAY1", 13).Text(116, "System\\Key\\0000", 16).Text(216, "Enum\\PCI", 9);
    b.Dword(316, 0x1002).Dword(320, 0x2002).Text(324, "adapter text", 13).Dword(424, 0x40000);
    // Bytes 2992 and 3061 are the first and last of block2992 (index 69), and 3062 and 3089 bound
    // block3062 (index 27), so both arrays are tested at their ends.
    b.Dword(2988, 0x33333333).Byte(2992, 0xa1).Byte(3061, 0xa2).Byte(3062, 0xa3).Byte(3089, 0xa4);
    b.Word(3090, 0x4444).Word(3092, 0x5555).Byte(3094, 0x66).Byte(3095, 0x77);
    b.Dword(3096, 0x88888888).Dword(3100, 0x99999999).Word(3104, 0xaaaa).Word(3106, 0xbbbb);
    b.Word(3108, 0xcccc).Byte(3110, 0xdd).Byte(3111, 0xee).Word(3360, 0xffff);
    return b;
}

TEST(AdapterInfoBlock, FieldsSitAtTheSameNamesInBothLayouts) {
    for (bool win9x : {true, false}) {
        std::vector<BYTE> block = win9x ? FullBlock().Win9x() : FullBlock().Nt();
        AdapterInfo info = ReadAdapterInfoBlock(block.data(), win9x);
        SCOPED_TRACE(win9x ? "9x" : "NT");
        EXPECT_EQ(info.driverVersion, 0x03000001u);
        EXPECT_EQ(info.pciId, 0x01005659u);
        EXPECT_EQ(info.word8, 0x11111111u);
        EXPECT_EQ(info.word12, 0x22222222u);
        EXPECT_EQ(info.driverDeviceName, "\\\\.\\DISPLAY1");
        // The NT driver key lives elsewhere; the block's is not taken.
        EXPECT_EQ(info.driverKey, win9x ? "System\\Key\\0000" : "");
        EXPECT_EQ(info.hardwareKey, "Enum\\PCI");
        EXPECT_EQ(info.outputCode, 0x1002u);
        EXPECT_EQ(info.secondOutputCode, 0x2002u);
        EXPECT_STREQ(info.text324, "adapter text");
        EXPECT_EQ(info.deviceTypeCode, 0x40000u);
        const AdapterInfoTrailer& t = info.trailer;
        EXPECT_EQ(t.word2988, 0x33333333u);
        EXPECT_EQ(t.block2992[0], 0xa1);
        EXPECT_EQ(t.block2992[69], 0xa2);
        EXPECT_EQ(t.block3062[0], 0xa3);
        EXPECT_EQ(t.block3062[27], 0xa4);
        EXPECT_EQ(t.word3090, 0x4444);
        EXPECT_EQ(t.InfoFlagA, 0x5555);
        EXPECT_EQ(t.byte3094, 0x66);
        EXPECT_EQ(t.InfoSubtype, 0x77);
        EXPECT_EQ(t.word3096, 0x88888888u);
        EXPECT_EQ(t.word3100, 0x99999999u);
        EXPECT_EQ(t.word3104, 0xaaaa);
        EXPECT_EQ(t.InfoFlagB, 0xbbbb);
        EXPECT_EQ(t.word3108, 0xcccc);
        EXPECT_EQ(t.byte3110, 0xdd);
        EXPECT_EQ(t.byte3111, 0xee);
    }
}

TEST(AdapterInfoBlock, TextWithoutTerminatorEndsWithItsField) {
    BlockBuilder b;
    std::string full(100, 'N');
    // All three text fields are filled with 100 non-zero bytes. Each must come back as exactly
    // those 100 characters, and the word at 316 must still read correctly.
    b.Text(16, full.data(), 100).Text(116, full.data(), 100).Text(216, full.data(), 100);
    b.Dword(316, 0x1234);  // right after the last text field
    AdapterInfo info = ReadAdapterInfoBlock(b.Win9x().data(), true);
    EXPECT_EQ(info.driverDeviceName, full);
    EXPECT_EQ(info.driverKey, full);
    EXPECT_EQ(info.hardwareKey, full);
    EXPECT_EQ(info.outputCode, 0x1234u);
}

}  // namespace
