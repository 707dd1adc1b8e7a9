// Reading REGEDIT4 text into a list of changes, without touching the store,
// so that a damaged file is rejected before anything is applied.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store.h"

namespace vyx::advapi32 {

struct RegChange {
    enum Kind { kKey, kDeleteKey, kSetValue, kDeleteValue };
    Kind kind = kKey;
    int line = 0;
    KeyId root = kLocalMachineId;
    std::vector<std::string> names;  // below the root; for values, those of their key
    std::string valueName;           // empty for the default value ("@")
    ValueData value;
};

// Parses a whole file in the code page: REGEDIT4, or the NT family's header
// "Windows Registry Editor Version 5.00", whose hex(1), hex(2) and hex(7)
// payloads are UTF-16LE and are converted to the code page. On failure
// `error` is "FILE:LINE: what is wrong".
bool ParseRegText(std::string_view text, const std::string& file, UINT codePage,
                  std::vector<RegChange>& changes, std::string& error);

}  // namespace vyx::advapi32
