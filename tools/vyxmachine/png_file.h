// PNG files of pictures the machine tool and its tests take.
#pragma once

#include <string>

#include "win32.h"

namespace vyx::tools {

// Writes 32-bit top-down rows (blue, green, red, unused) as an RGB PNG.
bool WritePng(const std::string& file, int width, int height, const BYTE* pixels);

}  // namespace vyx::tools
