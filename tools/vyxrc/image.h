// Turns parsed resources into the module's resource image (the layout of
// platform/user32/resources/resource_image.h) and the image into C++ source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source.h"

namespace vyx::vyxrc {

struct Blob {
    uint16_t type = 0;
    uint16_t name = 0;
    uint16_t language = 0;
    std::vector<uint8_t> bytes;
};

// Encodes every resource; on failure returns false with "file:line: message".
// `inputs` receives the files read (for the build's dependency list).
bool EncodeResources(const ResourceSource& source, const std::string& file,
                     std::vector<Blob>& out, std::vector<std::string>& inputs, std::string& error);

// Lays the blobs out as one image; fails on two blobs with the same key.
bool BuildImage(std::vector<Blob> blobs, std::vector<uint8_t>& image, std::string& error);

// C++ source defining the module's resource export over `image`; with a
// `builtinName`, a hidden function of that name instead.
std::string EmitSource(const std::vector<uint8_t>& image, const std::string& inputName,
                       const std::string& builtinName = {});

}  // namespace vyx::vyxrc
