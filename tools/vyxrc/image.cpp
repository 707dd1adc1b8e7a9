#include <algorithm>
#include <cstring>
#include <tuple>

#include "image.h"
#include "user32/resources/resource_image.h"

namespace vyx::vyxrc {

using user32::ResourceImageEntry;
using user32::ResourceImageHeader;

bool BuildImage(std::vector<Blob> blobs, std::vector<uint8_t>& image, std::string& error) {
    auto key = [](const Blob& b) { return std::tie(b.type, b.name, b.language); };
    std::sort(blobs.begin(), blobs.end(),
              [&](const Blob& a, const Blob& b) { return key(a) < key(b); });
    for (size_t i = 1; i < blobs.size(); ++i) {
        if (key(blobs[i - 1]) == key(blobs[i])) {
            error = "resource " + std::to_string(blobs[i].name) + " of type " +
                    std::to_string(blobs[i].type) + " defined twice for language " +
                    std::to_string(blobs[i].language);
            return false;
        }
    }
    size_t offset = sizeof(ResourceImageHeader) + blobs.size() * sizeof(ResourceImageEntry);
    std::vector<ResourceImageEntry> entries;
    for (const Blob& b : blobs) {
        entries.push_back({b.type, b.name, b.language, 0, static_cast<uint32_t>(offset),
                           static_cast<uint32_t>(b.bytes.size())});
        offset = (offset + b.bytes.size() + 3) & ~size_t(3);
    }
    image.assign(offset, 0);
    ResourceImageHeader header{};
    std::memcpy(header.magic, user32::kResourceMagic, 4);
    header.version = user32::kResourceImageVersion;
    header.count = static_cast<uint32_t>(entries.size());
    header.size = static_cast<uint32_t>(offset);
    std::memcpy(image.data(), &header, sizeof header);
    if (!entries.empty())
        std::memcpy(image.data() + sizeof header, entries.data(),
                    entries.size() * sizeof(ResourceImageEntry));
    for (size_t i = 0; i < blobs.size(); ++i)
        if (!blobs[i].bytes.empty())
            std::memcpy(image.data() + entries[i].offset, blobs[i].bytes.data(),
                        blobs[i].bytes.size());
    return true;
}

std::string EmitSource(const std::vector<uint8_t>& image, const std::string& inputName,
                       const std::string& builtinName) {
    std::string out = "// Resources compiled by vyxrc from " + inputName + ". Do not edit.\n\n";
    out += "namespace {\nalignas(8) const unsigned char kImage[] = {";
    static const char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < image.size(); ++i) {
        out += i % 16 ? " " : "\n    ";
        out += "0x";
        out += kHex[image[i] >> 4];
        out += kHex[image[i] & 15];
        out += ",";
    }
    out += "\n};\n}  // namespace\n\n";
    std::string visibility = builtinName.empty() ? "default" : "hidden";
    std::string name = builtinName.empty() ? user32::kResourceExport : builtinName;
    out += "extern \"C\" __attribute__((visibility(\"" + visibility +
           "\"))) const unsigned char* " + name + "(void) {\n    return kImage;\n}\n";
    return out;
}

}  // namespace vyx::vyxrc
