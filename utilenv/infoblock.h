// Layout of the adapter information block that the driver returns for
// subfunction 0. The NT layout is the 9x one without the region at 428..2987,
// so every field is addressed by its 9x offset and shifted on NT.
#pragma once

#include <string>

#include "win32.h"

constexpr int kInfoBlockSize9x = 3362;
constexpr int kInfoBlockSizeNt = 802;

// Fields after the large region, copied as they are; three are interpreted.
struct AdapterInfoTrailer {
    DWORD word2988 = 0;
    BYTE block2992[70] = {};
    BYTE block3062[28] = {};
    WORD word3090 = 0;
    WORD InfoFlagA = 0;
    BYTE byte3094 = 0;
    BYTE InfoSubtype = 0;
    DWORD word3096 = 0;
    DWORD word3100 = 0;
    WORD word3104 = 0;
    WORD InfoFlagB = 0;
    WORD word3108 = 0;
    BYTE byte3110 = 0;
    BYTE byte3111 = 0;
};

// Everything the block yields, in block order.
struct AdapterInfo {
    DWORD driverVersion = 0;
    DWORD pciId = 0;
    DWORD word8 = 0;
    DWORD word12 = 0;
    std::string driverDeviceName;
    std::string driverKey;  // left empty for the NT layout
    std::string hardwareKey;
    DWORD outputCode = 0;
    DWORD secondOutputCode = 0;
    char text324[100] = {};
    DWORD deviceTypeCode = 0;
    AdapterInfoTrailer trailer;
};

// Reads a block of kInfoBlockSize9x (win9x) or kInfoBlockSizeNt bytes. Text
// fields end at their NUL or at the end of their 100 bytes.
AdapterInfo ReadAdapterInfoBlock(const BYTE* block, bool win9x);
