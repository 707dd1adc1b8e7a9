// Global memory. Blocks are plain heap memory of this process; the table
// tells a handle the process made from anything else, so a stale or foreign
// handle fails instead of touching memory.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "kernel32/entry_guard.h"
#include "win32.h"

namespace {

// One allocation: `data` comes from malloc or calloc, `size` is what was asked (a request of 0 is
// recorded as 0 although one byte is allocated), and `locks` is counted only for moveable blocks.
struct Block {
    void* data = nullptr;
    SIZE_T size = 0;
    UINT locks = 0;
    bool moveable = false;
};

struct BlockTable {
    std::mutex mutex;
    std::unordered_map<HGLOBAL, Block> blocks;
};

BlockTable& Blocks() {
    // Never deleted, so the table stays usable during static destruction.
    static BlockTable* table = new BlockTable;
    return *table;
}

// The moveable handles are numbered apart from any address: odd values
// above 64 KiB, which no heap block has.
HGLOBAL NextMoveableHandle() {
    // Called only under the table's mutex. Starting from 0x10001 and adding 2 before returning,
    // the handles run 0x10003, 0x10005 and so on, all odd.
    static UINT_PTR next = 0x10001;
    next += 2;
    return reinterpret_cast<HGLOBAL>(next);
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) try {
    // A zero-byte request still allocates one byte, so each block has its own non-null address and
    // each fixed block's handle is distinct.
    void* data = (flags & GMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1)
                                         : std::malloc(bytes ? bytes : 1);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    BlockTable& t = Blocks();
    std::lock_guard<std::mutex> guard(t.mutex);
    bool moveable = (flags & GMEM_MOVEABLE) != 0;
    // A fixed block's handle is its own address, so GlobalLock returns the handle itself.
    HGLOBAL handle = moveable ? NextMoveableHandle() : reinterpret_cast<HGLOBAL>(data);
    // If the table cannot store the block, the memory is freed before the error reaches the outer
    // handler.
    try {
        t.blocks.emplace(handle, Block{data, bytes, 0, moveable});
    } catch (...) {
        std::free(data);
        throw;
    }
    return handle;
} catch (...) {
    return vyx::kernel32::Failed(HGLOBAL(nullptr));
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) try {
    BlockTable& t = Blocks();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.blocks.find(memory);
    if (it == t.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Fixed blocks keep a lock count of 0, so GlobalUnlock on one fails with ERROR_NOT_LOCKED.
    if (it->second.moveable) ++it->second.locks;
    return it->second.data;
} catch (...) {
    return vyx::kernel32::Failed(LPVOID(nullptr));
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory) try {
    BlockTable& t = Blocks();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.blocks.find(memory);
    if (it == t.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (it->second.locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    // Returns TRUE while locks remain; the last unlock returns FALSE with last error NO_ERROR,
    // which callers tell apart from a failure through GetLastError.
    if (--it->second.locks > 0) return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory) try {
    BlockTable& t = Blocks();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.blocks.find(memory);
    if (it == t.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return it->second.size;
} catch (...) {
    return vyx::kernel32::Failed(SIZE_T(0));
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory) try {
    BlockTable& t = Blocks();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.blocks.find(memory);
    if (it == t.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        // Failure returns the handle it was given; success returns null.
        return memory;
    }
    // The block is freed whatever its lock count, and its handle then fails every lookup.
    std::free(it->second.data);
    t.blocks.erase(it);
    return nullptr;
} catch (...) {
    return vyx::kernel32::Failed(memory);
}
