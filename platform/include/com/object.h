// A COM class names its interfaces once, in its base list:
//
//     class CSheet : public com::Object<CSheet, IShellExtInit, IShellPropSheetExt> { ... };
//
// and Object supplies QueryInterface from that list (the first interface is the
// object's IUnknown identity), the reference count and the final delete. Every
// object counts in its module's lock count while it lives, so DllCanUnloadNow
// can answer from com::CanUnloadNow().
#pragma once

#include <new>

#include "win32.h"
#include "win32/unknwn.h"

namespace vyx::com {

// The live objects and server locks of the module this header is compiled
// into: hidden, so each module (library or program) has its own count.
__attribute__((visibility("hidden"))) inline LONG moduleLocks = 0;

inline void LockModule() { ++moduleLocks; }
inline void UnlockModule() { --moduleLocks; }
// S_OK when no object lives and no lock is held, else S_FALSE.
inline HRESULT CanUnloadNow() { return moduleLocks == 0 ? S_OK : S_FALSE; }

template <typename Self, typename First, typename... Rest>
class Object : public First, public Rest... {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown))
            *out = static_cast<First*>(this);
        else
            (Offer<First>(iid, out) || ... || Offer<Rest>(iid, out));
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        if (--references_ != 0) return ULONG(references_);
        delete static_cast<Self*>(this);
        return 0;
    }

    // The object's identity, as QueryInterface(IID_IUnknown) answers it.
    IUnknown* Identity() { return static_cast<First*>(this); }

protected:
    Object() { LockModule(); }
    virtual ~Object() { UnlockModule(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

private:
    template <typename Interface>
    bool Offer(REFIID iid, void** out) {
        if (!IsEqualIID(iid, IidOf<Interface>())) return false;
        *out = static_cast<Interface*>(this);
        return true;
    }

    LONG references_ = 0;  // the creator's QueryInterface takes the first
};

// Makes a T and hands out the interface `iid` of it, as a class factory's
// CreateInstance does: the object is deleted again when it lacks `iid`.
template <typename T, typename... Args>
HRESULT CreateAndQuery(REFIID iid, void** out, Args&&... args) {
    if (!out) return E_POINTER;
    *out = nullptr;
    T* object = new (std::nothrow) T(static_cast<Args&&>(args)...);
    if (!object) return E_OUTOFMEMORY;
    object->AddRef();
    HRESULT result = object->QueryInterface(iid, out);
    object->Release();
    return result;
}

}  // namespace vyx::com
