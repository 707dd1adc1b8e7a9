// ole32: the COM library. In-process servers only: a class is found through
// HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32, its module loaded and asked
// for the class object through its DllGetClassObject export.
#pragma once

#include "memory.h"
#include "objidl.h"
#include "unknwn.h"


#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER)

// The exports an in-process server offers the COM library.
typedef HRESULT(STDMETHODCALLTYPE* LPFNGETCLASSOBJECT)(REFCLSID clsid, REFIID iid, void** out);
typedef HRESULT(STDMETHODCALLTYPE* LPFNCANUNLOADNOW)(void);

// The first call on a thread answers S_OK, each further one S_FALSE; every
// successful call is matched by one CoUninitialize. The last one unloads the
// servers the thread's process loaded.
VYXAPI HRESULT WINAPI CoInitialize(LPVOID reserved);
VYXAPI void WINAPI CoUninitialize(void);

VYXAPI HRESULT WINAPI CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID serverInfo,
                                       REFIID iid, LPVOID* out);
VYXAPI HRESULT WINAPI CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context,
                                       REFIID iid, LPVOID* out);
// Unloads each loaded server whose DllCanUnloadNow answers S_OK.
VYXAPI void WINAPI CoFreeUnusedLibraries(void);

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", either case of hex digit.
VYXAPI HRESULT WINAPI CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
// Characters written with the terminator (39), or 0 when they do not fit.
VYXAPI int WINAPI StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity);

VYXAPI LPVOID WINAPI CoTaskMemAlloc(SIZE_T bytes);
VYXAPI void WINAPI CoTaskMemFree(LPVOID block);
