// Window classes. Classes belong to the process that registers them, as on
// the platform; a window's class name is what other processes see of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win32.h"

namespace vyx::user32 {

// A class name given as an atom (MAKEINTATOM), or a window name given as a
// resource number: the pointer's value fits in 16 bits.
inline bool IsNumberName(LPCSTR name) { return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0; }

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
    HICON smallIcon = nullptr;
    bool system = false;  // the platform's own: a program's class of the name comes first
};

// The platform's own classes (the dialog class and the basic controls): every
// process has them from its start.
std::vector<WindowClass> SystemWindowClasses();

// The class a window of `instance` gets for `name` (a name or an atom made
// with MAKEINTATOM): a class of that instance first, then a global class or
// one of the platform's own; null when none is registered.
std::shared_ptr<const WindowClass> FindWindowClass(LPCSTR name, HINSTANCE instance);

}  // namespace vyx::user32
