// The maker's adapters by chip family. The identifiers live in one table that
// every user (module names, rules, status paths, tests) reads.
#pragma once

#include "win32.h"

enum class ChipFamily {
    Q1,
    Q2,
    Q3,
    SecondGeneration,
    OtherMakerDevice,  // the maker's vendor identifier, a device in no family
    OtherVendor,
};

struct ChipFamilyTable {
    WORD vendorId;
    WORD q1[1];
    WORD q2[1];
    WORD q3[2];
    WORD secondGeneration[4];  // the newest last
    // The device identifier that the process-wide paths replace by its
    // sibling's, so that both variants share one status key and directory.
    WORD foldFrom;
    WORD foldTo;
};

const ChipFamilyTable& ChipTable();

// PciId as the driver reports it: device identifier high, vendor low.
constexpr DWORD MakePciId(WORD vendorId, WORD deviceId) {
    return (DWORD(deviceId) << 16) | vendorId;
}

ChipFamily ChipFamilyOf(DWORD pciId);
bool IsFirstGeneration(ChipFamily family);
// "q1", "q2", "q3" for the first generation; "" for every other adapter.
const char* ChipTagOf(ChipFamily family);
// The second-generation adapters that take part in the on-screen display
// step of the hot-key rule: all but the newest.
bool HasSecondGenerationHud(DWORD pciId);
// The 16-bit chip identifier with the sibling fold applied.
WORD FoldChipId(WORD deviceId);
