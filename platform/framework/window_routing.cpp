// Where a message goes inside its object: the message map, commands and
// notifications (reflected to the control that sent them first), then the
// cracked handlers.
#include "framework/window.h"

namespace {

using Kind = CMessageMap::Kind;

// Menu commands carry code 0 and accelerators 1; other codes are a control's.
bool IsPlainCommand(UINT code) { return code == 0 || code == 1; }

}  // namespace

// A map entry for the message itself wins, even for WM_COMMAND and WM_NOTIFY. Then come commands
// and notifications, then the cracked handlers. A command or notification that nothing handles
// goes to Default, never to Crack.
LRESULT CWindowBase::WindowProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const CMessageMap* map = MessageMap()) {
        if (const CMessageMap::Entry* e = map->Find(Kind::Message, message, 0, 0))
            return e->call(*this, wParam, lParam);
    }
    if (message == WM_COMMAND) return OnCommand(wParam, lParam) ? 0 : Default();
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        return OnNotify(wParam, lParam, &result) ? result : Default();
    }
    return Crack(message, wParam, lParam);
}

// A control's command is offered first to the control's own object, if it has one other than this
// window; the parent's map sees it only when the control declines. An entry for the exact id and
// code is tried before a plain command entry, and a plain entry matches only codes 0 and 1.
BOOL CWindowBase::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam), code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control) {
        CWindowBase* sender = FromHandle(control);
        LRESULT ignored = 0;
        if (sender && sender != this && sender->OnReflected(WM_COMMAND, wParam, lParam, &ignored))
            return TRUE;
    }
    const CMessageMap* map = MessageMap();
    if (!map) return FALSE;
    const CMessageMap::Entry* e = map->Find(Kind::ControlCode, 0, id, code);
    if (!e && IsPlainCommand(code)) e = map->Find(Kind::Command, 0, id, 0);
    if (!e) return FALSE;
    e->call(*this, wParam, lParam);
    return TRUE;
}

BOOL CWindowBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header) return FALSE;
    CWindowBase* sender = FromHandle(header->hwndFrom);
    // The sender's reflected handler writes straight into *result, which then becomes the answer
    // to WM_NOTIFY.
    if (sender && sender != this && sender->OnReflected(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    const CMessageMap* map = MessageMap();
    const CMessageMap::Entry* e =
        map ? map->Find(Kind::Notify, 0, static_cast<UINT>(header->idFrom), header->code) : nullptr;
    if (!e) return FALSE;
    *result = e->call(*this, wParam, lParam);
    return TRUE;
}

// Reflected entries match on the notification code alone, with id 0, since the receiving object is
// the sender itself. For WM_COMMAND the caller discards the result.
BOOL CWindowBase::OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const CMessageMap* map = MessageMap();
    if (!map) return FALSE;
    const CMessageMap::Entry* e = nullptr;
    if (message == WM_COMMAND)
        e = map->Find(Kind::ReflectedCommand, 0, 0, HIWORD(wParam));
    else if (message == WM_NOTIFY)
        e = map->Find(Kind::ReflectedNotify, 0, 0, reinterpret_cast<const NMHDR*>(lParam)->code);
    if (!e) return FALSE;
    *result = e->call(*this, wParam, lParam);
    return TRUE;
}
