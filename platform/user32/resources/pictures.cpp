/*
 * Keeps loaded icons in a process-wide set of heap-allocated pictures, whose addresses serve as
 * their handles. KeepIcon copies the image bytes into a new picture and registers it.
 * ResourcePictureOf accepts a handle only when it is found in the set, so a stray or destroyed
 * handle yields null. ReleaseResourcePicture deletes the picture and removes it. Every access
 * takes the table's mutex.
 */
#include "pictures.h"

#include <memory>
#include <mutex>
#include <set>

#include "kernel32/entry_guard.h"
#include "machine/locked_table.h"
#include "resources_internal.h"

namespace vyx::user32 {
namespace {

using Pictures = machine::LockedTable<std::set<ResourcePicture*>>;

Pictures& ThePictures() {
    // Allocated once and never freed, so the table outlives static destruction.
    static Pictures* pictures = new Pictures;
    return *pictures;
}

HANDLE Keep(std::unique_ptr<ResourcePicture> picture) {
    Pictures& p = ThePictures();
    std::lock_guard<std::mutex> guard(p.mutex);
    // From here the set owns the picture, until ReleaseResourcePicture deletes it.
    return *p.entries.insert(picture.release()).first;
}

}  // namespace

HICON KeepIcon(const BYTE* image, size_t size, LONG width, LONG height) {
    auto picture = std::make_unique<ResourcePicture>();
    picture->kind = ResourcePicture::Icon;
    picture->width = width;
    picture->height = height;
    picture->data.assign(image, image + size);
    return static_cast<HICON>(Keep(std::move(picture)));
}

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
    // The picture is deleted before its entry is erased; the iterator still holds its address
    // until then.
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
    // LR_DEFAULTSIZE makes the icon show at 32 by 32. Without LR_SHARED, each call makes a new
    // handle.
    return user32::LoadIconImage(instance, name, 0, 0, LR_DEFAULTSIZE);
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
