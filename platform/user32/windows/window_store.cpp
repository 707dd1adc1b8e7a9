/*
 * Keeps the machine's window table in a shared file that every process maps, and gives access to
 * it only through StoreLock, which holds the table's process-shared robust mutex for its whole
 * life. Each process maps the table once through CurrentTable, laying it out under a file lock
 * when its magic or version differ, and drops the pointer when the machine changes so that the
 * next lock maps the new table. Window records are chained into per-parent z-order lists by slot
 * number, and each handle pairs a slot's generation with its slot number. A record counts only
 * while its owning process, known by pid and start time, is alive; these answers are cached for
 * one lock.
 */
#include "window_store.h"

#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "kernel32/process_table.h"
#include "kernel32/self_ids.h"
#include "layout_count.h"
#include "machine/machine.h"
#include "machine/shared_file.h"

namespace vyx::user32 {

// Lives in shared memory and is read by every process of the machine, so any change of its size
// changes kVersion and makes the table be laid out again.
struct Table {
    uint32_t magic;
    uint32_t version;
    pthread_mutex_t mutex;
    uint32_t topFirst, topLast;  // the desktop's children
    uint32_t foreground;
    // The slot index where Allocate starts its next search, so slots are reused round robin rather
    // than lowest first.
    uint32_t allocCursor;
    uint32_t topLevelGeneration;
    // The last serial handed out by NextHookSerial.
    uint32_t hookSerial;
    InputRecord input;
    // One counter per slot, raised on each allocation; its value becomes the high word of the
    // slot's handle.
    uint16_t windowGeneration[kMaxWindows];
    uint16_t hookGeneration[kMaxHooks];
    HookRecord hooks[kMaxHooks];
    WindowRecord windows[kMaxWindows];
};

namespace {

constexpr uint32_t kMagic = 0x57595856;  // "VXYW"
// The layout's size is part of the version, so that a table another build left
// in the session is laid out afresh even when its version was not raised.
constexpr uint32_t kVersion = (3u << 24) | (sizeof(Table) & 0xFFFFFF);

// This process's view of the table. The mutex guards both fields; table is null until mapped or
// after a machine change, and subscribed makes the change callback be registered only once.
struct Mapping {
    std::mutex mutex;
    Table* table = nullptr;
    bool subscribed = false;
};

Mapping& TheMapping() {
    static Mapping* m = new Mapping;  // used from exit paths: never destroyed
    return *m;
}

// Ends the process at once through _Exit, running no destructors or exit handlers.
[[noreturn]] void Fatal(const char* what, const std::string& path) {
    std::fprintf(stderr, "vyx: window table %s: %s\n", path.c_str(), what);
    std::_Exit(70);
}

// Zeroing first leaves every slot free (handle 0) and every child list empty. magic is zeroed too
// and written last, so a process that dies part way leaves a table that the next MapTable lays out
// again.
void InitTable(Table& t) {
    std::memset(&t, 0, sizeof t);
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&t.mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    t.version = kVersion;
    __atomic_store_n(&t.magic, kMagic, __ATOMIC_RELEASE);
}

// Maps the table of the current machine, creating it on first use. The file
// lock only orders its making; the table's own mutex guards its contents.
Table* MapTable() {
    std::string path = (machine::Current().SessionDir() / "windows.shm").string();
    int fd = -1;
    machine::SharedFileError error;
    auto* t = static_cast<Table*>(machine::MapSharedFile(path, sizeof(Table), &fd, &error));
    if (!t) Fatal(error.Text().c_str(), path);
    // The exclusive file lock makes the check and InitTable one step among processes, so a second
    // mapper sees the magic that the first one wrote.
    flock(fd, LOCK_EX);
    if (t->magic != kMagic || t->version != kVersion) InitTable(*t);
    flock(fd, LOCK_UN);
    // The descriptor was needed here only for the lock.
    close(fd);
    return t;
}

// Registers the machine-change callback on the first call. The callback only clears the pointer,
// so the next call maps the new machine's table.
Table* CurrentTable() {
    Mapping& m = TheMapping();
    std::lock_guard<std::mutex> guard(m.mutex);
    if (!m.subscribed) {
        m.subscribed = true;
        machine::OnMachineChange([] {
            Mapping& mm = TheMapping();
            std::lock_guard<std::mutex> g(mm.mutex);
            mm.table = nullptr;  // the old mapping stays: pointers into it remain valid
        });
    }
    if (!m.table) m.table = MapTable();
    return m.table;
}

// A window with neither a parent nor an owner; only such windows wait for shell hooks in
// Reclaimable.
bool IsTopLevelUnowned(const WindowRecord& r) { return r.parent == 0 && r.owner == 0; }

}  // namespace

HWND ToHwnd(uint32_t handle) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)); }

// Values wider than 32 bits become 0, which Find rejects as slot 0.
uint32_t FromHwnd(HWND window) {
    auto value = reinterpret_cast<uintptr_t>(window);
    return value > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(value);
}

uint32_t SelfPid() { return kernel32::SelfProcessId(); }

uint32_t SelfTid() { return kernel32::SelfThreadId(); }

// Kept with the process it belongs to, so that a forked child asks again.
uint64_t SelfStartTime() {
    static std::atomic<uint32_t> keptFor{0};
    static std::atomic<uint64_t> startTime{0};
    uint32_t pid = SelfPid();
    if (keptFor.load() != pid) {
        // With the pid, the start time tells this process apart from a later process that reuses
        // the same pid.
        startTime.store(kernel32::KeyOfProcess(pid).startTime);
        keptFor.store(pid);
    }
    return startTime.load();
}

// Holds the mutex until destruction. EOWNERDEAD means an earlier holder died; marking the mutex
// consistent lets it be used again, with the table as that holder left it.
StoreLock::StoreLock() : table_(CurrentTable()) {
    if (pthread_mutex_lock(&table_->mutex) == EOWNERDEAD) pthread_mutex_consistent(&table_->mutex);
}

StoreLock::~StoreLock() { pthread_mutex_unlock(&table_->mutex); }

// This process always counts as alive. Other answers are cached by pid for the life of this lock,
// so a walk over many windows of one process asks the process table only once.
bool StoreLock::ProcessAlive(uint32_t pid, uint64_t startTime) {
    if (pid == SelfPid()) return true;
    for (auto& [p, alive] : alive_)
        if (p == pid) return alive;
    bool alive = kernel32::IsProcessAlive(kernel32::ProcessKey{pid, startTime});
    alive_.emplace_back(pid, alive);
    return alive;
}

bool StoreLock::Alive(const WindowRecord& r) {
    return r.handle != 0 && ProcessAlive(r.pid, r.startTime);
}

// A hook slot counts as free when the low word of its handle is 0.
bool StoreLock::HookAlive(const HookRecord& h) {
    return (h.handle & 0xFFFF) != 0 && ProcessAlive(h.pid, h.startTime);
}

// The handle's low word is the slot number, and the whole handle must equal the record's, so a
// handle kept from an earlier use of the slot fails. Example: 0x00050003 looks in windows[2] and
// matches only while that record's handle is 0x00050003 and its process lives.
WindowRecord* StoreLock::Find(HWND window) {
    uint32_t handle = FromHwnd(window);
    uint32_t slot = handle & 0xFFFF;
    if (slot == 0 || slot > kMaxWindows) return nullptr;
    WindowRecord& r = table_->windows[slot - 1];
    return r.handle == handle && Alive(r) ? &r : nullptr;
}

WindowRecord* StoreLock::AtSlot(uint32_t slot) {
    return slot == 0 || slot > kMaxWindows ? nullptr : &table_->windows[slot - 1];
}

// r must lie in this table's windows array; the result is its index plus one.
uint32_t StoreLock::SlotOf(const WindowRecord& r) const {
    return static_cast<uint32_t>(&r - table_->windows) + 1;
}

// Returns a reference, so Link and Unlink can rewrite the list head whether it sits in a parent
// record or in the table's top-level fields.
uint32_t& StoreLock::FirstChildLink(WindowRecord* parent) {
    return parent ? parent->firstChild : table_->topFirst;
}

uint32_t& StoreLock::LastChildLink(WindowRecord* parent) {
    return parent ? parent->lastChild : table_->topLast;
}

// Follows next links from the head through dead records, which stay linked until freed, but lists
// only the live ones.
std::vector<WindowRecord*> StoreLock::Children(WindowRecord* parent) {
    std::vector<WindowRecord*> out;
    for (uint32_t s = FirstChildLink(parent); s != 0;) {
        WindowRecord* r = AtSlot(s);
        if (Alive(*r)) out.push_back(r);
        s = r->next;
    }
    return out;
}

// A dead window's slot is kept until the owner of every live shell hook has
// reported its end, so that the report can still name it.
bool StoreLock::Reclaimable(WindowRecord& r) {
    if (r.handle == 0) return true;
    if (Alive(r)) return false;
    // A dead window that has a parent or an owner is freed without waiting for any hook.
    if (!IsTopLevelUnowned(r)) return true;
    for (uint32_t i = 0; i < kMaxHooks; ++i) {
        const HookRecord& h = table_->hooks[i];
        // Bit i of reportedHooks stands for hook slot i; the 32 hook slots fit the 32-bit mask.
        if (h.type == WH_SHELL && HookAlive(h) && !(r.reportedHooks & (1u << i))) return false;
    }
    return true;
}

// Scans each slot once, starting at allocCursor and wrapping, and takes the first reclaimable one.
// A dead record is unlinked through Free before its memory is cleared. Returns null when all
// kMaxWindows slots are held.
WindowRecord* StoreLock::Allocate() {
    for (uint32_t n = 0; n < kMaxWindows; ++n) {
        uint32_t index = (table_->allocCursor + n) % kMaxWindows;
        WindowRecord& r = table_->windows[index];
        if (!Reclaimable(r)) continue;
        if (r.handle != 0) Free(r);
        table_->allocCursor = (index + 1) % kMaxWindows;
        // A slot's generation makes a reused slot's handle new; the low word
        // (slot + 1, at most kMaxWindows) keeps handles away from 0 and -1.
        uint16_t gen = ++table_->windowGeneration[index];
        // The record is zeroed after its generation is raised, so its links, styles and
        // reportedHooks start empty. Example: index 2 with generation 4 becomes generation 5 and
        // handle 0x00050003. The 16-bit counter wraps after 65535 uses of a slot.
        std::memset(&r, 0, sizeof r);
        r.handle = (uint32_t(gen) << 16) | (index + 1);
        r.pid = SelfPid();
        r.startTime = SelfStartTime();
        r.tid = SelfTid();
        return &r;
    }
    return nullptr;
}

// r must not be in any list. Its parent is taken from r.parent's slot; if that slot now holds
// another handle, r is linked among the top-level windows. After with a null `after` falls back to
// Top.
void StoreLock::Link(WindowRecord& r, Place place, WindowRecord* after) {
    NoteLayoutChange();
    WindowRecord* parent = r.parent ? AtSlot(r.parent & 0xFFFF) : nullptr;
    if (parent && parent->handle != r.parent) parent = nullptr;
    uint32_t self = SlotOf(r);
    uint32_t& first = FirstChildLink(parent);
    uint32_t& last = LastChildLink(parent);
    if (place == Place::After && !after) place = Place::Top;
    if (place == Place::Top) {
        r.prev = 0;
        r.next = first;
        if (first) AtSlot(first)->prev = self;
        first = self;
        if (!last) last = self;
    } else if (place == Place::Bottom) {
        r.next = 0;
        r.prev = last;
        if (last) AtSlot(last)->next = self;
        last = self;
        if (!first) first = self;
    } else {
        // `after` must be a child of the same parent; when it was the last child, r becomes the
        // new last.
        r.prev = SlotOf(*after);
        r.next = after->next;
        if (after->next) AtSlot(after->next)->prev = self;
        else last = self;
        after->next = self;
    }
}

// Joins r's neighbours directly, and moves the parent's first or last link when r was at an end of
// the list.
void StoreLock::Unlink(WindowRecord& r) {
    NoteLayoutChange();
    WindowRecord* parent = r.parent ? AtSlot(r.parent & 0xFFFF) : nullptr;
    // A parent already reclaimed took its child list with it: only the
    // siblings' links are left to mend.
    bool parentGone = r.parent && (!parent || parent->handle != r.parent);
    if (r.prev) AtSlot(r.prev)->next = r.next;
    else if (!parentGone) FirstChildLink(parent) = r.next;
    if (r.next) AtSlot(r.next)->prev = r.prev;
    else if (!parentGone) LastChildLink(parent) = r.prev;
    r.prev = r.next = 0;
}

// The handle becomes 0 once the record is unlinked, but the slot's generation stays, so the next
// Allocate of this slot makes a different handle.
void StoreLock::Free(WindowRecord& r) {
    Unlink(r);
    if (table_->foreground == r.handle) table_->foreground = 0;
    r.handle = 0;
}

// These return references into shared memory, which may be read or changed only while this lock
// lives.
uint32_t& StoreLock::Foreground() { return table_->foreground; }
InputRecord& StoreLock::Input() { return table_->input; }

uint32_t& StoreLock::TopLevelGeneration() { return table_->topLevelGeneration; }

HookRecord* StoreLock::Hooks() { return table_->hooks; }

// Pre-increment makes the first serial 1; a larger serial is newer.
uint32_t StoreLock::NextHookSerial() { return ++table_->hookSerial; }

}  // namespace vyx::user32
