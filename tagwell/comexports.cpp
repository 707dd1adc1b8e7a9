// Tagwell's COM exports, through which the Display control panel makes the
// sheet extension. Registration is the installation's task.
#include "shellext.h"

VYXAPI HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID /*clsid*/, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // While a Setting Manager page exists in the process, no second extension.
    if (CurrentPage()) return CLASS_E_CLASSNOTAVAILABLE;
    return vyx::com::CreateAndQuery<CVyxSMClassFactory>(iid, out);
}

VYXAPI HRESULT STDMETHODCALLTYPE DllCanUnloadNow() { return vyx::com::CanUnloadNow(); }

VYXAPI HRESULT STDMETHODCALLTYPE DllRegisterServer() { return S_OK; }
