// shell32 as an in-process server: the classes it serves through
// DllGetClassObject, found by the COM library through the classes root.
#include "class_objects.h"

#include "com/object.h"
#include "kernel32/entry_guard.h"
#include "shell_link.h"
#include "win32/shlobj.h"

HRESULT STDMETHODCALLTYPE ShellDllGetClassObject(REFCLSID clsid, REFIID iid, void** out) try {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (IsEqualGUID(clsid, CLSID_ShellLink)) return vyx::shell32::ShellLinkClassObject(iid, out);
    return CLASS_E_CLASSNOTAVAILABLE;
} catch (...) {
    return vyx::kernel32::FailedWithHresult();
}

HRESULT STDMETHODCALLTYPE ShellDllCanUnloadNow() { return vyx::com::CanUnloadNow(); }
