/*
 * Keeps the process's table of window classes. The system classes are loaded on first use,
 * RegisterClassA and RegisterClassExA add classes with atoms counting up from 0xC000,
 * UnregisterClassA removes them, and lookups pick a class by name or atom. One mutex guards the
 * table, and each entry is a shared_ptr to a const class, so a lookup can hand it out after the
 * lock is released.
 */
#include "classes.h"

#include <mutex>
#include <vector>

#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "machine/paths.h"

namespace vyx::user32 {
namespace {

struct ClassTable {
    std::mutex mutex;
    std::vector<std::shared_ptr<const WindowClass>> classes;
    ATOM nextAtom = 0xC000;  // the platform's range for registered names
};

ClassTable& Classes() {
    // The table is built once by a static initializer and never deleted.
    static ClassTable* table = [] {
        auto* t = new ClassTable;
        for (WindowClass& c : SystemWindowClasses()) {
            // Marked as system so that Register lets a program register the same names.
            c.system = true;
            t->classes.push_back(std::make_shared<const WindowClass>(std::move(c)));
        }
        return t;
    }();
    return *table;
}

bool SameName(const WindowClass& c, LPCSTR name) {
    // An atom compares by number; a string compares without case in the machine's code page.
    if (IsNumberName(name)) return c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    return machine::EqualNamesNoCase(c.name, name, machine::Current().Desc().codePage);
}

// The platform's rule: a class of the same instance, else a global one, else
// one of the platform's own (they come first in the table).
std::shared_ptr<const WindowClass> FindLocked(ClassTable& t, LPCSTR name, HINSTANCE instance) {
    // Scans in table order and returns at once on an exact instance match. Otherwise the first
    // name match is kept, and a later global class or one with no instance replaces it. For
    // example, instance B finds a non-global "Spy" that only instance A registered.
    std::shared_ptr<const WindowClass> fallback;
    for (auto& c : t.classes) {
        if (!SameName(*c, name)) continue;
        if (c->instance == instance) return c;
        if ((c->style & CS_GLOBALCLASS) || !c->instance || !fallback) fallback = c;
    }
    return fallback;
}

ATOM Register(WindowClass c) {
    // Rejected: no procedure, an empty name (an atom or null name arrives empty from NameOf), or
    // negative extra sizes.
    if (!c.proc || c.name.empty() || c.classExtra < 0 || c.windowExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    ClassTable& t = Classes();
    std::lock_guard<std::mutex> guard(t.mutex);
    for (auto& existing : t.classes) {
        // A duplicate is the same name with the same instance, or the same name where either class
        // is global. System classes never conflict.
        if (!existing->system && SameName(*existing, c.name.c_str()) &&
            (existing->instance == c.instance || ((existing->style | c.style) & CS_GLOBALCLASS))) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    // Atoms only count upward, so an unregistered class's atom is never handed out again.
    c.atom = t.nextAtom++;
    t.classes.push_back(std::make_shared<const WindowClass>(std::move(c)));
    return t.classes.back()->atom;
}

// Atoms and null become the empty string, which Register then rejects.
std::string NameOf(LPCSTR name) { return name && !IsNumberName(name) ? name : ""; }

}  // namespace

std::shared_ptr<const WindowClass> FindWindowClass(LPCSTR name, HINSTANCE instance) {
    // A null name finds nothing.
    if (!name) return nullptr;
    ClassTable& t = Classes();  // made with the system classes on first use
    std::lock_guard<std::mutex> guard(t.mutex);
    return FindLocked(t, name, instance);
}

}  // namespace vyx::user32

using vyx::user32::WindowClass;

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) try {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Copies into the Ex form with no small icon, so both entry points share one path.
    WNDCLASSEXA ex = {sizeof ex,         wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                      wc->cbWndExtra,    wc->hInstance,    wc->hIcon,         wc->hCursor,
                      wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassExA(&ex);
} catch (...) {
    return vyx::kernel32::Failed(ATOM(0));
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) try {
    // cbSize must match the structure's size exactly.
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The atom starts at 0 and is assigned inside Register.
    return vyx::user32::Register(WindowClass{vyx::user32::NameOf(wc->lpszClassName), 0, wc->style,
                                             wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra,
                                             wc->hInstance, wc->hIcon, wc->hCursor,
                                             wc->hbrBackground,
                                             vyx::user32::NameOf(wc->lpszMenuName), wc->hIconSm});
} catch (...) {
    return vyx::kernel32::Failed(ATOM(0));
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) try {
    auto& t = vyx::user32::Classes();
    std::lock_guard<std::mutex> guard(t.mutex);
    for (auto it = t.classes.begin(); it != t.classes.end(); ++it) {
        // Only the first class matching both name and instance is erased.
        if (vyx::user32::SameName(**it, className) && (*it)->instance == instance) {
            t.classes.erase(it);  // windows of the class keep their reference
            return TRUE;
        }
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA out) try {
    std::shared_ptr<const WindowClass> c = vyx::user32::FindWindowClass(className, instance);
    // A null output pointer also reports ERROR_CLASS_DOES_NOT_EXIST.
    if (!c || !out) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *out = WNDCLASSA{c->style,      c->proc,   c->classExtra, c->windowExtra,
                     c->instance,   c->icon,   c->cursor,     c->background,
                     c->menuName.empty() ? nullptr : c->menuName.c_str(), c->name.c_str()};
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
