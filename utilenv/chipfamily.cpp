/*
 * Classifies a PciId against one constant table. The low word must equal the table's vendor; the
 * identifier is then tried against the first-generation families before the second generation. A
 * match in no family is OtherMakerDevice. Tags, the HUD subset and the sibling fold all read the
 * same table.
 */
#include "chipfamily.h"

#include <algorithm>
#include <iterator>

namespace {

// Invented identifiers of this suite's hardware; see docs/utilenv.md.
constexpr ChipFamilyTable kTable = {
    0x5659,
    {0x0031},
    {0x0032},
    {0x0033, 0x0034},
    {0x0100, 0x0101, 0x0102, 0x0103},
    0x0034,
    0x0033,
};

template <size_t N>
bool InFamily(DWORD pciId, const WORD (&devices)[N]) {
    // Each entry is rebuilt into a full PciId with the table's vendor, so the whole 32-bit value
    // must match.
    return std::any_of(std::begin(devices), std::end(devices),
                       [&](WORD d) { return pciId == MakePciId(kTable.vendorId, d); });
}

}  // namespace

const ChipFamilyTable& ChipTable() {
    return kTable;
}

ChipFamily ChipFamilyOf(DWORD pciId) {
    if (LOWORD(pciId) != kTable.vendorId) return ChipFamily::OtherVendor;
    if (InFamily(pciId, kTable.q1)) return ChipFamily::Q1;
    if (InFamily(pciId, kTable.q2)) return ChipFamily::Q2;
    if (InFamily(pciId, kTable.q3)) return ChipFamily::Q3;
    if (InFamily(pciId, kTable.secondGeneration)) return ChipFamily::SecondGeneration;
    return ChipFamily::OtherMakerDevice;
}

bool IsFirstGeneration(ChipFamily family) {
    return family == ChipFamily::Q1 || family == ChipFamily::Q2 || family == ChipFamily::Q3;
}

const char* ChipTagOf(ChipFamily family) {
    switch (family) {
    case ChipFamily::Q1: return "q1";
    case ChipFamily::Q2: return "q2";
    case ChipFamily::Q3: return "q3";
    default: return "";
    }
}

bool HasSecondGenerationHud(DWORD pciId) {
    const WORD(&ids)[4] = kTable.secondGeneration;
    // Takes the first three entries only, leaving out the newest, last one.
    const WORD olderThree[] = {ids[0], ids[1], ids[2]};
    return InFamily(pciId, olderThree);
}

WORD FoldChipId(WORD deviceId) {
    // Only foldFrom is replaced; every other identifier comes back unchanged.
    return deviceId == kTable.foldFrom ? kTable.foldTo : deviceId;
}
