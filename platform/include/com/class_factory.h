// One class factory for every COM class of a module: it makes a T per
// CreateInstance, and LockServer holds the module as a live object does.
//
//     HRESULT DllGetClassObject(REFCLSID, REFIID iid, void** out) {
//         return com::CreateAndQuery<com::ClassFactory<CSheet>>(iid, out);
//     }
#pragma once

#include "com/object.h"

namespace vyx::com {

template <typename T>
class ClassFactory : public Object<ClassFactory<T>, IClassFactory> {
public:
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return CreateAndQuery<T>(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock) LockModule();
        else UnlockModule();
        return S_OK;
    }
};

}  // namespace vyx::com
