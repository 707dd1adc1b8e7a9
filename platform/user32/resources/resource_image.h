// The resources of a module as the resource compiler (tools/vyxrc) lays them
// out and the platform reads them: one contiguous little-endian image that the
// module hands out through its exported function kResourceExport.
//
//   ResourceImageHeader
//   ResourceImageEntry[count]   sorted by (type, name, language)
//   data, each block starting on a 4-byte boundary of the image
//
// Types and names are integer identifiers only (the system names nothing by
// string). Each block holds the bytes the platform stores for that type: a
// string table block of 16 counted UTF-16 strings, a dialog template with
// UTF-16 texts, a bitmap without its file header, an icon image or an icon
// group directory.
#pragma once

#include <cstdint>

namespace vyx::user32 {

inline constexpr char kResourceMagic[4] = {'V', 'Y', 'X', 'R'};
inline constexpr uint32_t kResourceImageVersion = 1;
// Name of the module export: `const unsigned char* VyxModuleResources(void)`.
inline constexpr const char* kResourceExport = "VyxModuleResources";

struct ResourceImageHeader {
    char magic[4];
    uint32_t version;
    uint32_t count;    // entries
    uint32_t size;     // bytes of the whole image
};

struct ResourceImageEntry {
    uint16_t type;
    uint16_t name;
    uint16_t language;
    uint16_t reserved;
    uint32_t offset;  // from the start of the image
    uint32_t size;
};

static_assert(sizeof(ResourceImageHeader) == 16);
static_assert(sizeof(ResourceImageEntry) == 16);

}  // namespace vyx::user32
