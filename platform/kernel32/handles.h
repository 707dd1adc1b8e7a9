// The handle table of this process: kernel objects (processes, threads,
// mutexes, snapshots) behind small handle values that are never 0 or -1.
#pragma once

#include <memory>

#include "win32.h"

namespace vyx::kernel32 {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Waits until the object is signalled; `milliseconds` are machine time.
    // Objects that cannot be waited on fail with ERROR_INVALID_HANDLE.
    virtual DWORD Wait(DWORD milliseconds);
};

HANDLE AddHandle(std::shared_ptr<KernelObject> object);
// The object behind a handle, or null (last error ERROR_INVALID_HANDLE).
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
bool RemoveHandle(HANDLE handle);

template <typename T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
    auto object = std::dynamic_pointer_cast<T>(LookupHandle(handle));
    if (!object) SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

// The pseudo handle of GetCurrentProcess resolves through this hook, so that
// the table stays free of process details.
void SetCurrentProcessObjectFactory(std::shared_ptr<KernelObject> (*factory)());

// Real milliseconds for a wait of `milliseconds` machine time (INFINITE stays).
DWORD ScaledTimeout(DWORD milliseconds);

}  // namespace vyx::kernel32
