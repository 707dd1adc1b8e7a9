// vyxtv.dll: the TV page module of the adapter's property sheet, a shell
// property-sheet extension with one class.
#include "module.h"

#include "com/class_factory.h"
#include "tv_sheet_ext.h"

namespace {
HINSTANCE g_instance = nullptr;
}  // namespace

HINSTANCE vyx::tvpage::ModuleInstance() { return g_instance; }

DLLEXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
    return TRUE;
}

VYXAPI HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(clsid, vyx::tvpage::kTvPageClass)) return CLASS_E_CLASSNOTAVAILABLE;
    return vyx::com::CreateAndQuery<vyx::com::ClassFactory<vyx::tvpage::CTvSheetExt>>(iid, out);
}

VYXAPI HRESULT STDMETHODCALLTYPE DllCanUnloadNow() { return vyx::com::CanUnloadNow(); }
