// The machine-wide window table: one shared-memory file in the session folder
// (<session>/windows.shm), mapped by every process of the machine. It holds
// what other processes may see of a window, the z-order of every window and
// the system-wide hooks. Every access takes one process-shared robust mutex,
// so a reader never sees a half-made window and a process that dies holding
// the lock does not stop the others.
//
// A window of a process that has ended stays in its slot until every live
// shell hook has been told of its end (see death_watch.h); meanwhile it is
// invisible: Find() and the walks skip it.
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

namespace vyx::user32 {

constexpr uint32_t kMaxWindows = 4096;
constexpr uint32_t kMaxHooks = 32;
constexpr size_t kClassNameMax = 64;  // with the terminator
constexpr size_t kSharedTextMax = 512;  // the shared copy of a window's text
constexpr uint32_t kUpdateRects = 8;     // beyond this an update area becomes its bounds

// Paint state bits of a window (WindowRecord::paintFlags).
constexpr uint32_t kEraseDue = 1;      // the update area wants WM_ERASEBKGND
constexpr uint32_t kFrameDue = 2;      // the non-client area wants WM_NCPAINT
constexpr uint32_t kCaptionActive = 4; // the caption shows as active (WM_NCACTIVATE)

// One window as every process sees it. Links are slot numbers (index + 1).
struct WindowRecord {
    uint32_t handle;  // 0: free slot
    uint32_t pid;
    uint64_t startTime;  // with pid, the identity of the owning process
    uint32_t tid;
    uint32_t parent;  // handles
    uint32_t owner;
    uint32_t firstChild, lastChild, next, prev;
    uint32_t style, exStyle;
    int32_t id;
    int32_t x, y, cx, cy;  // relative to the parent's client area; screen for top level
    int32_t menuHeight;    // of the menu bar in the non-client area (0: none)
    uint32_t reportedHooks;  // bit per hook slot: its owner was told of this window's end
    uint32_t paintFlags;
    uint32_t updateCount;
    RECT update[kUpdateRects];  // the update area, disjoint, in client coordinates
    char className[kClassNameMax];
    char text[kSharedTextMax];
};

struct HookRecord {
    uint32_t handle;  // 0: free slot
    uint32_t pid;
    uint64_t startTime;
    uint32_t tid;
    int32_t type;
    uint32_t serial;  // order of installation: the newest runs first
    uint64_t offset;  // of the procedure in its module
    char module[MAX_PATH];  // Windows path of the module
};

// The machine's mouse and keyboard as the input queue leaves them.
struct InputRecord {
    int32_t cursorX, cursorY;
    uint32_t capture;      // the window that takes all mouse input (0: none)
    uint8_t keys[256];     // 0x80 down, 0x01 toggled (GetAsyncKeyState)
};

HWND ToHwnd(uint32_t handle);
uint32_t FromHwnd(HWND window);

// Exclusive access to the current machine's table for the life of the object.
// Never call out of the platform (window procedures, hooks) while holding it.
class StoreLock {
public:
    StoreLock();
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // A window of a live process, or null.
    WindowRecord* Find(HWND window);
    WindowRecord* Find(uint32_t handle) { return Find(ToHwnd(handle)); }
    WindowRecord* AtSlot(uint32_t slot);  // slot number, 0 = none
    uint32_t SlotOf(const WindowRecord& r) const;
    bool Alive(const WindowRecord& r);

    // The first and last child of a parent (null: the desktop), live or not.
    uint32_t& FirstChildLink(WindowRecord* parent);
    uint32_t& LastChildLink(WindowRecord* parent);
    // Live children of a parent (null: top-level windows), top of z-order first.
    std::vector<WindowRecord*> Children(WindowRecord* parent);

    // A fresh window owned by this process and thread, not yet linked; null
    // when the table is full.
    WindowRecord* Allocate();
    // Puts a window among its parent's children: at the top, at the bottom, or
    // just below `after`.
    enum class Place { Top, Bottom, After };
    void Link(WindowRecord& r, Place place, WindowRecord* after = nullptr);
    void Unlink(WindowRecord& r);
    void Free(WindowRecord& r);

    uint32_t& Foreground();
    InputRecord& Input();
    uint32_t& TopLevelGeneration();

    HookRecord* Hooks();  // kMaxHooks entries
    bool HookAlive(const HookRecord& h);
    uint32_t NextHookSerial();

private:
    bool ProcessAlive(uint32_t pid, uint64_t startTime);
    bool Reclaimable(WindowRecord& r);
    struct Table* table_;
    std::vector<std::pair<uint32_t, bool>> alive_;  // answers already had under this lock
};

// The identity of this process, as the table records it.
uint32_t SelfPid();
uint64_t SelfStartTime();
uint32_t SelfTid();

}  // namespace vyx::user32
