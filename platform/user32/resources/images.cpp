// LoadImageA and CopyImage for bitmaps, from files and module resources.
#include <map>
#include <mutex>
#include <string>

#include "gdi32/images/bitmap_from.h"
#include "gdi32/images/decode.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "machine/paths.h"

namespace gdi32 = vyx::gdi32;

namespace {

bool ReadImageFile(LPCSTR name, std::string& bytes) {
    vyx::machine::ResolvedPath path;
    if (!name || vyx::machine::ResolvePath(name, path) != vyx::machine::PathStatus::Ok ||
        !path.exists || !vyx::machine::ReadWholeFile(path.host, bytes)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    return true;
}

bool ReadBitmapResource(HINSTANCE instance, LPCSTR name, const BYTE*& data, size_t& size) {
    HRSRC found = FindResourceA(instance, name, RT_BITMAP);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    data = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    size = found ? SizeofResource(instance, found) : 0;
    return data != nullptr;
}

// LR_SHARED: one bitmap per module and resource for the life of the process.
struct SharedKey {
    HINSTANCE instance;
    std::string name;
    bool operator<(const SharedKey& o) const {
        return instance != o.instance ? instance < o.instance : name < o.name;
    }
};

std::string NameKey(LPCSTR name) {
    return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
}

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

}  // namespace

HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height,
                         UINT flags) try {
    if (type != IMAGE_BITMAP || width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!(flags & LR_SHARED) || (flags & LR_LOADFROMFILE) || !name)
        return LoadBitmapImage(instance, name, width, height, flags);
    static std::mutex mutex;
    static auto* shared = new std::map<SharedKey, HANDLE>;
    std::lock_guard<std::mutex> guard(mutex);
    SharedKey key{instance, NameKey(name)};
    auto it = shared->find(key);
    if (it != shared->end() && GetObjectType(it->second) == OBJ_BITMAP) return it->second;
    HANDLE made = LoadBitmapImage(instance, name, width, height, flags);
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
    if ((flags & LR_COPYRETURNORG) && w == bitmap.width && h == bitmap.height) return image;
    HBITMAP copy = gdi32::BitmapFrom(bitmap, w, h, flags & LR_CREATEDIBSECTION);
    if (copy && (flags & LR_COPYDELETEORG)) DeleteObject(image);
    return copy;
} catch (...) {
    return vyx::kernel32::Failed(HANDLE(nullptr));
}
