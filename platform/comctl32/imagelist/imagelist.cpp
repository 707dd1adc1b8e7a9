// Image lists: creation, the table of live lists, counting, removing and the
// background colour.
#include <memory>
#include <set>

#include "comctl32/imagelist/image_store.h"
#include "kernel32/entry_guard.h"

namespace vyx::comctl32::imagelist {
namespace {

// Allocated once and never freed, so the table stays usable even during static destruction at
// process exit. Every access must hold TableMutex.
std::set<ImageList*>& Table() {
    static auto* table = new std::set<ImageList*>;
    return *table;
}

}  // namespace

std::mutex& TableMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

// A handle is the list's own address, but it is only used after being found in the table, so a
// destroyed or made-up handle yields null. Callers must hold TableMutex.
ImageList* FindLocked(HIMAGELIST handle) {
    auto* list = reinterpret_cast<ImageList*>(handle);
    return Table().count(list) ? list : nullptr;
}

}  // namespace vyx::comctl32::imagelist

namespace il = vyx::comctl32::imagelist;

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) try {
    // Sizes above 0x7FFF are refused, as are negative counts.
    if (cx <= 0 || cy <= 0 || cx > 0x7FFF || cy > 0x7FFF || initial < 0 || grow < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto list = std::make_unique<il::ImageList>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    // The reservation is capped at 1024, so a huge initial count can't force a large allocation up
    // front.
    list->images.reserve(static_cast<size_t>(std::min(initial, 1024)));
    std::lock_guard<std::mutex> guard(il::TableMutex());
    // Ownership passes to the table here, and the list lives until ImageList_Destroy.
    il::ImageList* raw = list.release();
    il::Table().insert(raw);
    return reinterpret_cast<HIMAGELIST>(raw);
} catch (...) {
    return vyx::kernel32::Failed(HIMAGELIST(nullptr));
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST handle) try {
    std::lock_guard<std::mutex> guard(il::TableMutex());
    il::ImageList* list = il::FindLocked(handle);
    if (!list) return FALSE;
    // The list leaves the table before it is deleted, and under the lock, so no WithList can reach
    // the freed list.
    il::Table().erase(list);
    delete list;
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

int WINAPI ImageList_GetImageCount(HIMAGELIST handle) try {
    int count = 0;
    il::WithList(handle, [&](il::ImageList& l) { count = static_cast<int>(l.images.size()); });
    // An unknown handle gives 0, the same as an empty list.
    return count;
} catch (...) {
    return vyx::kernel32::Failed(0);
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) try {
    if (!cx || !cy) return FALSE;
    // On an unknown handle the outputs are left untouched and FALSE is returned.
    return il::WithList(handle, [&](il::ImageList& l) {
        *cx = l.cx;
        *cy = l.cy;
    });
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// Index -1 removes every image.
BOOL WINAPI ImageList_Remove(HIMAGELIST handle, int index) try {
    BOOL done = FALSE;
    il::WithList(handle, [&](il::ImageList& l) {
        if (index == -1) {
            l.images.clear();
            done = TRUE;
        } else if (index >= 0 && index < static_cast<int>(l.images.size())) {
            // Later images move down one index.
            l.images.erase(l.images.begin() + index);
            done = TRUE;
        }
    });
    return done;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST handle, COLORREF color) try {
    COLORREF old = CLR_NONE;
    il::WithList(handle, [&](il::ImageList& l) {
        old = l.background;
        l.background = color;
    });
    // Returns the previous colour. An unknown handle also gives CLR_NONE, so that result alone
    // doesn't show a failure.
    return old;
} catch (...) {
    return vyx::kernel32::Failed(CLR_NONE);
}

COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST handle) try {
    COLORREF color = CLR_NONE;
    il::WithList(handle, [&](il::ImageList& l) { color = l.background; });
    return color;
} catch (...) {
    return vyx::kernel32::Failed(CLR_NONE);
}
