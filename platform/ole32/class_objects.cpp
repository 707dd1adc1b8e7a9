// The COM library's entry points: per-thread initialisation, class objects
// and instances of in-process servers, and unloading unused servers.
#include <atomic>

#include "kernel32/entry_guard.h"
#include "ole32/servers.h"

namespace {

thread_local int t_initialized = 0;
std::atomic<int> g_initializedThreads{0};

}  // namespace

// t_initialized counts nested calls on this thread, and g_initializedThreads counts the threads
// whose count is above zero. Only the first call on a thread answers S_OK; later ones answer
// S_FALSE but still raise the count, so each needs its CoUninitialize.
HRESULT WINAPI CoInitialize(LPVOID /*reserved*/) try {
    if (t_initialized++ > 0) return S_FALSE;
    ++g_initializedThreads;
    return S_OK;
} catch (...) {
    return vyx::kernel32::FailedWithHresult();
}

void WINAPI CoUninitialize(void) try {
    // An extra call on a thread with a count of zero is ignored. The thread that brings the thread
    // count to zero unloads every server, whatever DllCanUnloadNow answers.
    if (t_initialized == 0 || --t_initialized > 0) return;
    if (--g_initializedThreads == 0) vyx::ole32::FreeServers(true);
} catch (...) {
    vyx::kernel32::Failed();
}

HRESULT WINAPI CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID /*serverInfo*/,
                                REFIID iid, LPVOID* out) try {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // *out is cleared before this check, so a caller sees null on this failure as on the others.
    if (t_initialized == 0) return CO_E_NOTINITIALIZED;
    // Only in-process servers are looked up; any other context reports the class as not
    // registered.
    if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
    LPFNGETCLASSOBJECT entry = nullptr;
    HRESULT result = vyx::ole32::ServerEntry(clsid, entry);
    if (FAILED(result)) return result;
    result = entry(clsid, iid, out);
    // Clears *out in case the server wrote to it before failing.
    if (FAILED(result)) *out = nullptr;
    return result;
} catch (...) {
    return vyx::kernel32::FailedWithHresult();
}

HRESULT WINAPI CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid,
                                LPVOID* out) try {
    if (!out) return E_POINTER;
    *out = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT result = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory,
                                      reinterpret_cast<void**>(&factory));
    if (FAILED(result)) return result;
    result = factory->CreateInstance(outer, iid, out);
    // The factory is released whether or not CreateInstance succeeded; only the instance goes back
    // to the caller.
    factory->Release();
    if (FAILED(result)) *out = nullptr;
    return result;
} catch (...) {
    return vyx::kernel32::FailedWithHresult();
}

void WINAPI CoFreeUnusedLibraries(void) try {
    vyx::ole32::FreeServers(false);
} catch (...) {
    vyx::kernel32::Failed();
}
