// Attaching window objects to windows, creating windows for them, and the one
// window procedure that hands a window's messages to its object.
#include "framework/window.h"

#include "handle_map.h"
#include "window_proc.h"

namespace fw = vyx::framework;

// The framework reaches into the object from its window procedure.
struct CWindowRouting {
    static LRESULT Receive(CWindowBase& object, UINT m, WPARAM w, LPARAM l) {
        return object.Receive(m, w, l);
    }
    static void MeetCreated(CWindowBase& object, HWND window) {
        object.window_ = window;
        object.previous_ = DefWindowProcA;
        fw::AddObject(window, &object);
    }
};

namespace vyx::framework {

LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWindowBase* object = FindObject(window);
    if (!object) {
        object = TakePendingObject(Pending::Window);
        if (!object) return DefWindowProcA(window, message, wParam, lParam);
        CWindowRouting::MeetCreated(*object, window);
    }
    // Nothing thrown by a handler may leave a window procedure.
    try {
        return CWindowRouting::Receive(*object, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

}  // namespace vyx::framework

namespace {

bool RegisterFrameworkClass() {
    WNDCLASSA existing;
    if (GetClassInfoA(nullptr, CWindowBase::FrameworkClassName(), &existing)) return true;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = fw::ObjectWindowProc;
    // Frames, bars and panes are erased in the 3-D face colour.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = CWindowBase::FrameworkClassName();
    return RegisterClassA(&wc) != 0;
}

}  // namespace

CWindowBase::~CWindowBase() {
    if (!window_) return;
    // An object that goes before its window leaves the window to its class.
    if (previous_ && previous_ != DefWindowProcA)
        UnsubclassWindow();
    else
        Detach();
}

LPCSTR CWindowBase::FrameworkClassName() { return "VyxFrameworkWindow"; }

CWindowBase* CWindowBase::FromHandle(HWND window) {
    return window ? fw::FindObject(window) : nullptr;
}

BOOL CWindowBase::Attach(HWND window) {
    if (window_ || !IsWindow(window) || !fw::AddObject(window, this)) return FALSE;
    window_ = window;
    previous_ = nullptr;
    return TRUE;
}

HWND CWindowBase::Detach() {
    HWND window = window_;
    if (window) fw::RemoveObject(window);
    window_ = nullptr;
    previous_ = nullptr;
    return window;
}

BOOL CWindowBase::SubclassWindow(HWND window) {
    if (window_ || !IsWindow(window) || !fw::AddObject(window, this)) return FALSE;
    window_ = window;
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(fw::ObjectWindowProc)));
    return TRUE;
}

HWND CWindowBase::UnsubclassWindow() {
    if (window_ && previous_)
        SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    return Detach();
}

BOOL CWindowBase::PreCreateWindow(CREATESTRUCTA&) { return TRUE; }

BOOL CWindowBase::PreTranslateMessage(MSG&) { return FALSE; }

BOOL CWindowBase::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style,
                           const RECT& rect, HWND parent, UINT id, LPVOID param) {
    if (window_) return FALSE;
    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
    cs.x = rect.left;
    cs.y = rect.top;
    // A right or bottom at CW_USEDEFAULT leaves the size to the system.
    cs.cx = rect.right == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = rect.bottom == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = text;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!PreCreateWindow(cs)) return FALSE;
    bool ownClass = !cs.lpszClass || lstrcmpiA(cs.lpszClass, FrameworkClassName()) == 0;
    if (ownClass && !RegisterFrameworkClass()) return FALSE;
    if (ownClass) fw::SetPendingObject(fw::Pending::Window, this);
    HWND created = CreateWindowExA(cs.dwExStyle, ownClass ? FrameworkClassName() : cs.lpszClass,
                                   cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                                   cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (ownClass) fw::TakePendingObject(fw::Pending::Window);
    // A window refused in WM_CREATE has been taken apart already, its object
    // detached (and perhaps deleted): `this` is not touched again.
    if (!created) return FALSE;
    return ownClass ? TRUE : SubclassWindow(created);
}

BOOL CWindowBase::DestroyWindow() { return window_ ? ::DestroyWindow(window_) : FALSE; }

LRESULT CWindowBase::Default() {
    if (!window_) return 0;
    if (!previous_) return DefWindowProcA(window_, current_.message, current_.wParam, current_.lParam);
    return CallWindowProcA(previous_, window_, current_.message, current_.wParam, current_.lParam);
}

LRESULT CWindowBase::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler may destroy the window (WM_CLOSE -> DestroyWindow): the object
    // then lets go of it at once, but is handed to PostNcDestroy (which may
    // delete it) only when the outermost of its messages has returned.
    struct Nesting {
        CWindowBase& object;
        Current outer;
        ~Nesting() {
            object.current_ = outer;
            if (--object.depth_ == 0 && object.windowGone_) {
                object.windowGone_ = false;
                object.PostNcDestroy();
            }
        }
    } nesting{*this, current_};
    current_ = {message, wParam, lParam};
    ++depth_;
    LRESULT result = WindowProcedure(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        if (window_ && previous_ && previous_ != DefWindowProcA)
            SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        Detach();
        windowGone_ = true;
    }
    return result;
}
