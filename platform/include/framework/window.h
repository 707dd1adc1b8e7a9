// Window objects. An object is attached to its window in one place and found
// from the handle in one place (FromHandle); while attached by subclassing or
// created through the framework, the window's messages go to the object:
// first its message map, then the cracked handlers below, then Default().
#pragma once

#include "framework/message_map.h"
#include "win32.h"

class CWindowBase {
public:
    CWindowBase() = default;
    virtual ~CWindowBase();
    CWindowBase(const CWindowBase&) = delete;
    CWindowBase& operator=(const CWindowBase&) = delete;

    HWND Handle() const { return window_; }
    operator HWND() const { return window_; }

    // The object attached to a window of this process, or null.
    static CWindowBase* FromHandle(HWND window);

    // Associates without taking the messages (the object only names the window).
    BOOL Attach(HWND window);
    HWND Detach();
    // Takes the window's messages; unhandled ones go to its previous procedure.
    BOOL SubclassWindow(HWND window);
    HWND UnsubclassWindow();

    // Creates the window. className null: the framework's own class. Windows
    // of the framework's classes meet their object from their first message;
    // windows of other classes are subclassed right after creation.
    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style,
                          const RECT& rect, HWND parent, UINT id, LPVOID param = nullptr);
    BOOL DestroyWindow();

    // Thin calls on the window.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(window_, message, wParam, lParam);
    }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(window_, id); }
    HWND GetParent() const { return ::GetParent(window_); }
    BOOL ShowWindow(int command) const { return ::ShowWindow(window_, command); }
    BOOL SetWindowText(LPCSTR text) const { return SetWindowTextA(window_, text); }

    // A message of this window or of one below it, before the program's loop
    // dispatches it; TRUE when it was used up (default: FALSE).
    virtual BOOL PreTranslateMessage(MSG& msg);

    // A command routed here from elsewhere (a frame to its active view).
    BOOL HandleCommand(WPARAM wParam, LPARAM lParam) { return OnCommand(wParam, lParam); }

    // The registered class name of the framework's windows.
    static LPCSTR FrameworkClassName();

protected:
    // The pre-create hook: may change the class, styles and place.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    // After the window has been destroyed and detached; frames and views
    // delete themselves here.
    virtual void PostNcDestroy() {}

    // Every message of the window; the default looks up the map, routes
    // commands and notifications, then the cracked handlers.
    virtual LRESULT WindowProcedure(UINT message, WPARAM wParam, LPARAM lParam);
    virtual const CMessageMap* MessageMap() const { return nullptr; }
    // The message being handled, passed on to the previous or default procedure.
    LRESULT Default();

    // WM_COMMAND: the control's reflected entry, then this object's map.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: the control's reflected entry, then this object's map.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A command or notification this object sent its parent, reflected back.
    BOOL OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Cracked handlers; each default passes the message on (Default()).
    virtual int OnCreate(CREATESTRUCTA* cs);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(HDC dc);
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind);
    virtual void OnTimer(UINT_PTR id);
    virtual BOOL OnHelpInfo(HELPINFO* info);
    virtual void OnSize(UINT kind, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnActivate(UINT state, HWND other, BOOL minimized);
    virtual void OnLButtonUp(UINT flags, POINT point);
    virtual void OnWindowPosChanged(WINDOWPOS* pos);
    virtual BOOL OnQueryNewPalette();
    virtual void OnPaletteChanged(HWND changer);
    virtual void OnDisplayChange(UINT bitsPerPixel, int cx, int cy);

private:
    friend struct CWindowRouting;
    LRESULT Crack(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);

    struct Current {
        UINT message = WM_NULL;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    HWND window_ = nullptr;
    WNDPROC previous_ = nullptr;  // null: attached without its messages
    Current current_;
    int depth_ = 0;           // messages of this object being handled, nested
    bool windowGone_ = false;  // WM_NCDESTROY seen; PostNcDestroy is due
};
