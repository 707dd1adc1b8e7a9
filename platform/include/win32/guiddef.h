// Interface and class identifiers: references, comparison, and the identifier
// of an interface type for code that names interfaces by type.
#pragma once

#include "com_errors.h"
#include "types.h"

typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef GUID* LPGUID;
typedef CLSID* LPCLSID;

inline BOOL IsEqualGUID(REFGUID a, REFGUID b) { return __builtin_memcmp(&a, &b, sizeof(GUID)) == 0; }
inline BOOL IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
inline BOOL IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }

// The identifier of an interface type; each interface header specialises it
// beside the interface.
template <typename Interface>
const IID& IidOf();
