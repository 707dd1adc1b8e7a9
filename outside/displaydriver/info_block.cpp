/*
 * Builds the adapter information block byte by byte. It starts from a zeroed buffer of the 9x size
 * with patterned filler, then writes the facts at fixed little-endian offsets. For the NT layout
 * it cuts out the 9x-only region, so everything after that region moves down.
 */
#include "info_block.h"

#include <cstring>
#include <string>

namespace vyx::displaydriver {
namespace {

template <typename T>
void Put(std::vector<uint8_t>& block, size_t offset, T value) {
    // Little-endian: Put<uint16_t> with 0x1234 writes 34 12.
    for (size_t i = 0; i < sizeof(T); ++i) block[offset + i] = uint8_t(uint64_t(value) >> (8 * i));
}

void PutText(std::vector<uint8_t>& block, size_t offset, const std::string& text) {
    // Always fills the whole 100-byte field; longer text is cut at 99 bytes, so the last byte
    // stays NUL.
    std::memset(&block[offset], 0, 100);
    std::memcpy(&block[offset], text.data(), std::min<size_t>(text.size(), 99));
}

// Words that programs copy without reading them carry a pattern, so that a
// copy that lands in the wrong place shows.
uint8_t Pattern(size_t offset) { return uint8_t(offset * 31 + 7); }

}  // namespace

std::vector<uint8_t> BuildInfoBlock(const AdapterFacts& a, bool ntLayout) {
    std::vector<uint8_t> block(kBlockSize9x, 0);
    // Pattern(8) gives 255 and Pattern(9) gives 30; the later Put calls overwrite whatever lands
    // in these ranges.
    for (size_t o : {8, 9, 10, 11, 12, 13, 14, 15}) block[o] = Pattern(o);
    for (size_t o = 2988; o < 3112; ++o) block[o] = Pattern(o);
    Put<uint32_t>(block, 0, a.driverVersion);
    Put<uint32_t>(block, 4, a.pciId);
    PutText(block, 16, a.driverDeviceName);
    PutText(block, 116, a.driverKey);
    PutText(block, 216, a.hardwareKey);
    Put<uint32_t>(block, 316, a.outputCode);
    Put<uint32_t>(block, 320, a.secondOutputCode);
    PutText(block, 324, a.infoText);
    Put<uint32_t>(block, 424, a.deviceType);
    Put<uint16_t>(block, 3092, a.infoFlagA);
    Put<uint8_t>(block, 3095, a.infoSubtype);
    Put<uint16_t>(block, 3106, a.infoFlagB);
    Put<uint16_t>(block, 3360, 0x5659);
    // Fields at offsets past the removed region move down by kRegion9xSize; fields before it keep
    // their offsets.
    if (ntLayout)
        block.erase(block.begin() + kRegion9xStart,
                    block.begin() + kRegion9xStart + kRegion9xSize);
    return block;
}

}  // namespace vyx::displaydriver
