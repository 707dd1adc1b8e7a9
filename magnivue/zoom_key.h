// HKEY_LOCAL_MACHINE\software\vyx\zoominout, where Magnivue publishes its
// state as 32-bit values for the zoom hook module and the suite's other
// programs: opened with full access, or created when it cannot be opened.
#pragma once

#include "handles.h"
#include "win32.h"

namespace magnivue {

inline constexpr const char* kQueryZoom = "QueryZoom";
inline constexpr const char* kHWndMagnivue = "HWndMagnivue";
inline constexpr const char* kHWndSelector = "HWndSelector";
inline constexpr const char* kHWndMouseHook = "HWndMouseHook";
inline constexpr const char* kHWndMsgTrap = "HWndMsgTrap";

class ZoomKey {
public:
    ZoomKey();
    // FALSE when the key could be neither opened nor created.
    BOOL IsOpen() const { return static_cast<bool>(key_); }
    // FALSE when the key is not open or the value cannot be written.
    BOOL Write(const char* name, DWORD value) const;

private:
    UniqueKey key_;
};

}  // namespace magnivue
