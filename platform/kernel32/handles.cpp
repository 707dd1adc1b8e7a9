/*
 * Holds this process's handle table. AddHandle stores a shared kernel object under the next handle
 * value. LookupHandle returns a shared reference that keeps the object alive even if its handle is
 * closed meanwhile, and RemoveHandle drops the table's own reference. The pseudo value equal to
 * INVALID_HANDLE_VALUE is answered by the registered factory rather than by the map.
 */
#include "handles.h"

#include <mutex>
#include <unordered_map>

#include "machine/machine.h"

namespace vyx::kernel32 {
namespace {

// Handle values step by 4 from 0x10, as the platform's do; they are not
// reused, so a stale handle never reaches a newer object.
constexpr uintptr_t kFirstHandle = 0x10;
// Values run 0x10, 0x14, 0x18 and so on.
constexpr uintptr_t kHandleStep = 4;

struct Table {
    std::mutex mutex;
    uintptr_t next = kFirstHandle;
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    std::shared_ptr<KernelObject> (*currentProcess)() = nullptr;
};

Table& TheTable() {
    static Table* table = new Table;  // handles may be closed from static destructors
    return *table;
}

const uintptr_t kPseudoCurrentProcess = reinterpret_cast<uintptr_t>(INVALID_HANDLE_VALUE);

}  // namespace

DWORD KernelObject::Wait(DWORD) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    uintptr_t value = t.next;
    t.next += kHandleStep;
    t.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
    Table& t = TheTable();
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    std::unique_lock<std::mutex> lock(t.mutex);
    // Without a registered factory, the pseudo value falls through to the ordinary map lookup.
    if (value == kPseudoCurrentProcess && t.currentProcess) {
        auto factory = t.currentProcess;
        // The factory runs unlocked, so it may use the table itself.
        lock.unlock();
        return factory();
    }
    auto it = t.objects.find(value);
    if (it == t.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

bool RemoveHandle(HANDLE handle) {
    Table& t = TheTable();
    // Declared before the guard, so it is destroyed after the mutex is released, and an object's
    // destructor can close other handles without deadlock.
    std::shared_ptr<KernelObject> released;  // destroyed outside the lock
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.objects.end()) return false;
    released = std::move(it->second);
    t.objects.erase(it);
    return true;
}

void SetCurrentProcessObjectFactory(std::shared_ptr<KernelObject> (*factory)()) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    t.currentProcess = factory;
}

DWORD ScaledTimeout(DWORD milliseconds) {
    if (milliseconds == INFINITE) return INFINITE;
    double scale = machine::Current().Desc().clockScale;
    // Example: a clockScale of 2 turns a 1000 ms wait into 500 real ms; a scale of 0 or below
    // counts as 1.
    if (scale <= 0) scale = 1;
    return static_cast<DWORD>(milliseconds / scale);
}

}  // namespace vyx::kernel32
