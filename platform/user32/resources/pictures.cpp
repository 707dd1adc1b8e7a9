#include "pictures.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <mutex>
#include <set>

#include "kernel32/entry_guard.h"
#include "machine/locked_table.h"
#include "resources_internal.h"

namespace vyx::user32 {
namespace {

constexpr WORD kTypeIcon = 3, kTypeGroupIcon = 14;

using Pictures = machine::LockedTable<std::set<ResourcePicture*>>;

Pictures& ThePictures() {
    static Pictures* pictures = new Pictures;
    return *pictures;
}

HANDLE Keep(std::unique_ptr<ResourcePicture> picture) {
    Pictures& p = ThePictures();
    std::lock_guard<std::mutex> guard(p.mutex);
    return *p.entries.insert(picture.release()).first;
}

LONG Le32(const BYTE* p) { return static_cast<LONG>(p[0] | p[1] << 8 | p[2] << 16 | DWORD(p[3]) << 24); }
WORD Le16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

// The image of an icon group closest to the standard 32x32, then the deepest.
std::optional<WORD> ChooseIconImage(const FoundResource& group) {
    if (group.size < 6) return std::nullopt;
    WORD count = Le16(group.data + 4);
    std::optional<WORD> best;
    int bestScore = 0;
    for (WORD i = 0; i < count && 6u + 14u * (i + 1) <= group.size; ++i) {
        const BYTE* e = group.data + 6 + 14 * i;
        int size = e[0] ? e[0] : 256;
        int score = std::abs(size - 32) * 1000 - Le16(e + 6);
        if (!best || score < bestScore) {
            best = Le16(e + 12);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

const ResourcePicture* ResourcePictureOf(HANDLE handle) {
    Pictures& p = ThePictures();
    std::lock_guard<std::mutex> guard(p.mutex);
    auto it = p.entries.find(static_cast<ResourcePicture*>(handle));
    return it == p.entries.end() ? nullptr : *it;
}

bool ReleaseResourcePicture(HANDLE handle) {
    Pictures& p = ThePictures();
    std::lock_guard<std::mutex> guard(p.mutex);
    auto it = p.entries.find(static_cast<ResourcePicture*>(handle));
    if (it == p.entries.end()) return false;
    delete *it;
    p.entries.erase(it);
    return true;
}

}  // namespace vyx::user32

namespace user32 = vyx::user32;

// A bitmap of the screen's format, as the platform makes for LoadBitmapA.
HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) try {
    return static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, 0));
} catch (...) {
    return vyx::kernel32::Failed(HBITMAP(nullptr));
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) try {
    auto id = user32::ResourceId(name);
    user32::FoundResource group, image;
    DWORD error = id ? user32::FindModuleResource(instance, user32::kTypeGroupIcon, *id, group)
                     : ERROR_RESOURCE_NAME_NOT_FOUND;
    std::optional<WORD> imageId;
    if (!error) imageId = user32::ChooseIconImage(group);
    if (!error && !imageId) error = ERROR_BAD_FORMAT;
    if (!error) error = user32::FindModuleResource(instance, user32::kTypeIcon, *imageId, image);
    if (error) {
        SetLastError(error);
        return nullptr;
    }
    auto picture = std::make_unique<user32::ResourcePicture>();
    picture->kind = user32::ResourcePicture::Icon;
    bool dib = image.size >= 40 && user32::Le32(image.data) == 40;
    picture->width = dib ? user32::Le32(image.data + 4) : 0;
    picture->height = dib ? user32::Le32(image.data + 8) / 2 : 0;
    picture->data.assign(image.data, image.data + image.size);
    return static_cast<HICON>(user32::Keep(std::move(picture)));
} catch (...) {
    return vyx::kernel32::Failed(HICON(nullptr));
}

BOOL WINAPI DestroyIcon(HICON icon) try {
    const user32::ResourcePicture* picture = user32::ResourcePictureOf(icon);
    if (!picture || picture->kind != user32::ResourcePicture::Icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return user32::ReleaseResourcePicture(icon);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
