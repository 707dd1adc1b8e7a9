// The root COM interfaces: IUnknown and IClassFactory. A COM object is a C++
// object whose virtual functions sit in the platform's slot order.
#pragma once

#include "guiddef.h"
#include "types.h"

struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

struct IClassFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};
typedef IClassFactory* LPCLASSFACTORY;

extern "C" const IID IID_IUnknown;
extern "C" const IID IID_IClassFactory;

template <>
inline const IID& IidOf<IUnknown>() { return IID_IUnknown; }
template <>
inline const IID& IidOf<IClassFactory>() { return IID_IClassFactory; }
