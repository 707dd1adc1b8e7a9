// The identifiers of the shell's extension interfaces.
#include "win32.h"
#include "win32/shlobj.h"

extern "C" {
// IID_IShellExtInit and IID_IShellPropSheetExt are the two interfaces the object tests expose and
// query on CTwoFaces.
const IID IID_IShellExtInit = {0x000214E8, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IShellPropSheetExt = {0x000214E9, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IShellLinkA = {0x000214EE, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// ShellDllGetClassObject compares against this CLSID, and kLinkClass in link_file.cpp stores the
// same identifier byte by byte.
const CLSID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}
