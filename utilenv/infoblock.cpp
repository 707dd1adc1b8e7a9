/*
 * Decodes the driver's adapter information block into AdapterInfo. BlockReader takes every field
 * by its 9x offset and, for the NT layout, subtracts the 2560-byte region length from offsets at
 * or past 2988. ReadAdapterInfoBlock then reads each field in block order.
 */
#include "infoblock.h"

#include <cstring>

namespace {

constexpr int kRegionStart = 428;
constexpr int kRegionEnd = 2988;  // first 9x offset after the region
constexpr int kTextField = 100;

class BlockReader {
public:
    BlockReader(const BYTE* block, bool win9x) : block_(block), win9x_(win9x) {}

    const BYTE* At(int offset9x) const {
        // Example: offset 3090 becomes 3090 - 2560 = 530 on NT, and offsets below 2988 are used as
        // given.
        if (!win9x_ && offset9x >= kRegionEnd) offset9x -= kRegionEnd - kRegionStart;
        return block_ + offset9x;
    }
    DWORD Dword(int offset9x) const { return Read<DWORD>(offset9x); }
    WORD Word(int offset9x) const { return Read<WORD>(offset9x); }
    BYTE Byte(int offset9x) const { return *At(offset9x); }
    std::string Text(int offset9x) const {
        const char* p = reinterpret_cast<const char*>(At(offset9x));
        // Stops at the first NUL or after 100 bytes, whichever comes first, so an unterminated
        // field yields 100 characters.
        return std::string(p, strnlen(p, kTextField));
    }
    template <size_t N>
    void Bytes(int offset9x, BYTE (&out)[N]) const {
        std::memcpy(out, At(offset9x), N);
    }

private:
    template <typename T>
    T Read(int offset9x) const {
        // The block is little-endian, as is every host this builds for.
        T value;
        std::memcpy(&value, At(offset9x), sizeof value);
        return value;
    }
    const BYTE* block_;
    bool win9x_;
};

}  // namespace

AdapterInfo ReadAdapterInfoBlock(const BYTE* block, bool win9x) {
    BlockReader in(block, win9x);
    AdapterInfo info;
    info.driverVersion = in.Dword(0);
    info.pciId = in.Dword(4);
    info.word8 = in.Dword(8);
    info.word12 = in.Dword(12);
    info.driverDeviceName = in.Text(16);
    // Offset 116 is read only in the 9x layout.
    if (win9x) info.driverKey = in.Text(116);
    info.hardwareKey = in.Text(216);
    info.outputCode = in.Dword(316);
    info.secondOutputCode = in.Dword(320);
    // Copied as 100 raw bytes, not cut at a NUL as the Text fields are.
    std::memcpy(info.text324, in.At(324), sizeof info.text324);
    info.deviceTypeCode = in.Dword(424);

    AdapterInfoTrailer& t = info.trailer;
    t.word2988 = in.Dword(2988);
    in.Bytes(2992, t.block2992);
    in.Bytes(3062, t.block3062);
    t.word3090 = in.Word(3090);
    t.InfoFlagA = in.Word(3092);
    t.byte3094 = in.Byte(3094);
    t.InfoSubtype = in.Byte(3095);
    t.word3096 = in.Dword(3096);
    t.word3100 = in.Dword(3100);
    t.word3104 = in.Word(3104);
    t.InfoFlagB = in.Word(3106);
    t.word3108 = in.Word(3108);
    t.byte3110 = in.Byte(3110);
    t.byte3111 = in.Byte(3111);
    return info;
}
