// shell32: the interfaces of shell extensions that the shell hosts in
// process. A property-sheet handler is initialised with the object the sheet
// is about and then adds its pages through the sheet's add-page function.
#pragma once

#include "objidl.h"
#include "prsht.h"
#include "unknwn.h"

// ITEMIDLIST is only declared, so the item-list pointers below are opaque: code that sees just
// this header can pass them along but cannot dereference them or take their size.
struct ITEMIDLIST;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;

// Initialize gets the folder, the data object and a registry key. The key handle has the HKEY type
// from types.h, so the registry.h calls take it directly.
struct IShellExtInit : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data,
                                                 HKEY programKey) = 0;

protected:
    // The destructor is protected and non-virtual, so code holding an interface pointer cannot
    // delete through it. An object's life is ended with Release. The same holds for the other
    // interfaces here.
    ~IShellExtInit() = default;
};
typedef IShellExtInit* LPSHELLEXTINIT;

// Just another name for prsht.h's add-page function type, so a handler can pass the function it
// was given straight on.
typedef LPFNADDPROPSHEETPAGE LPFNSVADDPROPSHEETPAGE;

struct IShellPropSheetExt : IUnknown {
    // addPage is called once per page. lParam is the caller's value, to be passed back with each
    // call to addPage.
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

// These specialisations tie each interface type to its extern IID, so template code can find the
// IID from the type alone.
template <>
inline const IID& IidOf<IShellExtInit>() { return IID_IShellExtInit; }
template <>
inline const IID& IidOf<IShellPropSheetExt>() { return IID_IShellPropSheetExt; }

// The shell-link object: a shortcut to a file, kept in a shortcut file
// through its IPersistFile.
struct IShellLinkA : IUnknown {
    // room is the size of the file buffer in characters. found points to a find-data record that
    // the call may fill.
    virtual HRESULT STDMETHODCALLTYPE GetPath(LPSTR file, int room, WIN32_FIND_DATAA* found,
                                              DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDList(LPITEMIDLIST* list) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIDList(LPCITEMIDLIST list) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDescription(LPSTR text, int room) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDescription(LPCSTR text) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPSTR dir, int room) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCSTR dir) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetArguments(LPSTR args, int room) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetArguments(LPCSTR args) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHotkey(WORD* hotkey) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHotkey(WORD hotkey) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetShowCmd(int* show) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetShowCmd(int show) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIconLocation(LPSTR path, int room, int* index) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetIconLocation(LPCSTR path, int index) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRelativePath(LPCSTR path, DWORD reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE Resolve(HWND window, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPath(LPCSTR file) = 0;

protected:
    ~IShellLinkA() = default;
};
typedef IShellLinkA* LPSHELLLINKA;

// CLSID_ShellLink names the class to create, and IID_IShellLinkA is the interface asked of it. The
// shortcut file itself is reached through the object's IPersistFile.
extern "C" const CLSID CLSID_ShellLink;
extern "C" const IID IID_IShellLinkA;

template <>
inline const IID& IidOf<IShellLinkA>() { return IID_IShellLinkA; }
