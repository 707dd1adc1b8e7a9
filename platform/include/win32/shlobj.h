// shell32: the interfaces of shell extensions that the shell hosts in
// process. A property-sheet handler is initialised with the object the sheet
// is about and then adds its pages through the sheet's add-page function.
#pragma once

#include "objidl.h"
#include "prsht.h"
#include "unknwn.h"

struct ITEMIDLIST;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* LPCITEMIDLIST;

struct IShellExtInit : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data,
                                                 HKEY programKey) = 0;

protected:
    ~IShellExtInit() = default;
};
typedef IShellExtInit* LPSHELLEXTINIT;

typedef LPFNADDPROPSHEETPAGE LPFNSVADDPROPSHEETPAGE;

struct IShellPropSheetExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddPages(LPFNSVADDPROPSHEETPAGE addPage, LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReplacePage(UINT pageId,
                                                  LPFNSVADDPROPSHEETPAGE replaceWith,
                                                  LPARAM lParam) = 0;

protected:
    ~IShellPropSheetExt() = default;
};
typedef IShellPropSheetExt* LPSHELLPROPSHEETEXT;

extern "C" const IID IID_IShellExtInit;
extern "C" const IID IID_IShellPropSheetExt;

template <>
inline const IID& IidOf<IShellExtInit>() { return IID_IShellExtInit; }
template <>
inline const IID& IidOf<IShellPropSheetExt>() { return IID_IShellPropSheetExt; }
