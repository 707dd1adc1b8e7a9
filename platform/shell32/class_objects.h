// shell32's in-process server exports, found by name as DllGetClassObject
// and DllCanUnloadNow.
#pragma once

#include "win32.h"

HRESULT STDMETHODCALLTYPE ShellDllGetClassObject(REFCLSID clsid, REFIID iid, void** out);
HRESULT STDMETHODCALLTYPE ShellDllCanUnloadNow();
