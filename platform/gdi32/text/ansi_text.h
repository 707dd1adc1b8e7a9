// Text of the machine's ANSI code page as characters: each character with
// the bytes it takes (two for a double-byte character), so that nothing
// measures or draws half a character.
#pragma once

#include <vector>

#include "win32.h"

namespace vyx::gdi32 {

struct AnsiText {
    std::vector<WCHAR> chars;
    std::vector<BYTE> bytes;  // bytes of each character: 1 or 2
};

void DecodeAnsi(const char* text, int count, AnsiText& out);

}  // namespace vyx::gdi32
