// LoadImageA for bitmaps and icons, from files and module resources, and
// CopyImage for bitmaps.
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "gdi32/images/bitmap_from.h"
#include "gdi32/images/decode.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "machine/paths.h"
#include "pictures.h"
#include "resources_internal.h"

namespace gdi32 = vyx::gdi32;

namespace {

// Each failure is reported as ERROR_FILE_NOT_FOUND: a null name, a path that does not resolve, or
// a host file that is missing or cannot be read.
bool ReadImageFile(LPCSTR name, std::string& bytes) {
    vyx::machine::ResolvedPath path;
    if (!name || vyx::machine::ResolvePath(name, path) != vyx::machine::PathStatus::Ok ||
        !path.exists || !vyx::machine::ReadWholeFile(path.host, bytes)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    return true;
}

// Each step runs only when the one before it gave something, so a missing resource leaves data
// null, with the last error as those calls set it.
bool ReadBitmapResource(HINSTANCE instance, LPCSTR name, const BYTE*& data, size_t& size) {
    HRSRC found = FindResourceA(instance, name, RT_BITMAP);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    data = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    size = found ? SizeofResource(instance, found) : 0;
    return data != nullptr;
}

// LR_SHARED: one picture per module, resource and size for the life of the process.
struct SharedKey {
    HINSTANCE instance;
    UINT type;
    // Holds the NameKey text, so MAKEINTRESOURCE(5) and "#5" share one entry; ResourceId also
    // reads both as 5.
    std::string name;
    int width, height;
    bool operator<(const SharedKey& o) const {
        return std::tie(instance, type, name, width, height) <
               std::tie(o.instance, o.type, o.name, o.width, o.height);
    }
};

// A cached handle may have been destroyed since it was stored: icons are looked up in the picture
// table, bitmaps by their GDI object type.
bool StillThere(HANDLE picture, UINT type) {
    return type == IMAGE_ICON ? vyx::user32::ResourcePictureOf(picture) != nullptr
                              : GetObjectType(picture) == OBJ_BITMAP;
}

std::string NameKey(LPCSTR name) {
    return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
}

// A file holds a BMP with its file header, a resource a packed DIB without one. A failed decode
// clears data, so both paths end in ERROR_BAD_FORMAT. A width or height of 0 keeps the image's
// own.
HANDLE LoadBitmapImage(HINSTANCE instance, LPCSTR name, int width, int height, UINT flags) {
    std::string file;
    const BYTE* data = nullptr;
    size_t size = 0;
    gdi32::DecodedImage image;
    if (flags & LR_LOADFROMFILE) {
        if (!ReadImageFile(name, file)) return nullptr;
        data = reinterpret_cast<const BYTE*>(file.data());
        size = file.size();
        if (!gdi32::DecodeBmpFile(data, size, image)) data = nullptr;
    } else {
        if (!ReadBitmapResource(instance, name, data, size)) return nullptr;
        if (!gdi32::DecodePackedDib(data, size, image)) data = nullptr;
    }
    if (!data) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    gdi32::Surface source = image.View();
    return gdi32::BitmapFrom(source, width ? width : source.width, height ? height : source.height,
                      flags & LR_CREATEDIBSECTION);
}

HANDLE LoadAnyImage(HINSTANCE instance, LPCSTR name, UINT type, int width, int height,
                    UINT flags) {
    return type == IMAGE_ICON ? vyx::user32::LoadIconImage(instance, name, width, height, flags)
                              : LoadBitmapImage(instance, name, width, height, flags);
}

}  // namespace

namespace vyx::user32 {
namespace {

constexpr int kDefaultIconSize = 32;  // what Windows 9x gives SM_CXICON and SM_CYICON

// The image of a module's icon group that fits `wanted`.
DWORD FindGroupImage(HINSTANCE instance, LPCSTR name, int wanted, FoundResource& image) {
    constexpr WORD kTypeIcon = 3, kTypeGroupIcon = 14;
    constexpr size_t kGroupEntryBytes = 14;
    auto id = ResourceId(name);
    FoundResource group;
    DWORD error = id ? FindModuleResource(instance, kTypeGroupIcon, *id, group)
                     : ERROR_RESOURCE_NAME_NOT_FOUND;
    if (error) return error;
    int entry = gdi32::ChooseIconEntry(group.data, group.size, kGroupEntryBytes, wanted);
    if (entry < 0) return ERROR_BAD_FORMAT;
    // The directory starts with a 6-byte header, so entry n begins at 6 + 14n: entry 2 begins at
    // byte 34.
    const BYTE* e = group.data + 6 + kGroupEntryBytes * entry;
    // Bytes 12 and 13 of an entry hold the little-endian id of the icon image resource: 0x05 and
    // 0x01 give 0x0105, that is 261.
    return FindModuleResource(instance, kTypeIcon, WORD(e[12] | e[13] << 8), image);
}

}  // namespace

HICON LoadIconImage(HINSTANCE instance, LPCSTR name, int width, int height, UINT flags) {
    // Only the width steers which image is chosen; the height takes no part in that choice.
    int wanted = width ? width : kDefaultIconSize;
    std::string file;
    FoundResource image;
    DWORD error = ERROR_SUCCESS;
    if (flags & LR_LOADFROMFILE) {
        if (!ReadImageFile(name, file)) return nullptr;
        size_t bytes = 0;
        // image.data points into file, which lives until KeepIcon has copied the bytes.
        if (!gdi32::FindIcoImage(reinterpret_cast<const BYTE*>(file.data()), file.size(), wanted,
                                 image.data, bytes))
            error = ERROR_BAD_FORMAT;
        image.size = static_cast<DWORD>(bytes);
    } else {
        error = FindGroupImage(instance, name, wanted, image);
    }
    gdi32::DecodedIcon decoded;
    // Decoding only checks the image and gives its size; the stored bytes are what is kept, not
    // the decoded pixels.
    if (!error && !gdi32::DecodeIconImage(image.data, image.size, decoded)) error = ERROR_BAD_FORMAT;
    if (error) {
        SetLastError(error);
        return nullptr;
    }
    // LoadIconA passes 0, 0 and LR_DEFAULTSIZE and gets 32 by 32. Passing 0, 0 without flags keeps
    // the decoded size: a 48-pixel image shows at 48 by 48.
    bool sized = width || height || (flags & LR_DEFAULTSIZE);
    LONG w = width ? width : sized ? kDefaultIconSize : decoded.color.layout.width;
    LONG h = height ? height : sized ? kDefaultIconSize : decoded.color.layout.height;
    return KeepIcon(image.data, image.size, w, h);
}

}  // namespace vyx::user32

HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height,
                         UINT flags) try {
    if ((type != IMAGE_BITMAP && type != IMAGE_ICON) || width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Files, unshared loads and null names make a new handle on each call; only shared resources
    // go through the cache.
    if (!(flags & LR_SHARED) || (flags & LR_LOADFROMFILE) || !name)
        return LoadAnyImage(instance, name, type, width, height, flags);
    static std::mutex mutex;
    // Allocated once and never freed, so the cache outlives static destruction at exit.
    static auto* shared = new std::map<SharedKey, HANDLE>;
    // The lock is held across the load, so threads that ask for one key at the same time get the
    // same handle.
    std::lock_guard<std::mutex> guard(mutex);
    SharedKey key{instance, type, NameKey(name), width, height};
    auto it = shared->find(key);
    // A cached handle destroyed since is loaded again and replaces its entry. Failed loads are not
    // cached, so a later call tries again.
    if (it != shared->end() && StillThere(it->second, type)) return it->second;
    HANDLE made = LoadAnyImage(instance, name, type, width, height, flags);
    if (made) (*shared)[key] = made;
    return made;
} catch (...) {
    return vyx::kernel32::Failed(HANDLE(nullptr));
}

HANDLE WINAPI CopyImage(HANDLE image, UINT type, int width, int height, UINT flags) try {
    gdi32::Surface bitmap;
    if (type != IMAGE_BITMAP || !gdi32::BitmapSurface(image, bitmap) || width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    int w = width ? width : bitmap.width, h = height ? height : bitmap.height;
    // LR_COPYRETURNORG hands back the original itself only when the size stays the same; otherwise
    // a new bitmap is made.
    if ((flags & LR_COPYRETURNORG) && w == bitmap.width && h == bitmap.height) return image;
    HBITMAP copy = gdi32::BitmapFrom(bitmap, w, h, flags & LR_CREATEDIBSECTION);
    // The original is deleted only after a copy was made, so on failure the caller still has it.
    if (copy && (flags & LR_COPYDELETEORG)) DeleteObject(image);
    return copy;
} catch (...) {
    return vyx::kernel32::Failed(HANDLE(nullptr));
}
