// Message maps: a short static table per window class, chained to the table
// of its base class. Entries bind a message, a command or a notification to a
// member function of one of these shapes:
//   Message          LRESULT (WPARAM, LPARAM)
//   Command          void ()                 WM_COMMAND from a control, menu or accelerator
//   ControlCode      void ()                 WM_COMMAND with a given notification code
//   Notify           void (NMHDR*, LRESULT*) WM_NOTIFY from a control
//   ReflectedCommand void ()                 in a control's own class: what it sent its parent
//   ReflectedNotify  void (NMHDR*, LRESULT*) likewise for WM_NOTIFY
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "win32.h"

class CWindowBase;

class CMessageMap {
public:
    enum class Kind { Message, Command, ControlCode, Notify, ReflectedCommand, ReflectedNotify };
    struct Entry {
        Kind kind;
        UINT message;  // Message: the message; others: 0
        UINT id;       // control or command identifier (not for reflected entries)
        UINT code;     // notification code (ControlCode, Notify, reflected entries)
        std::function<LRESULT(CWindowBase&, WPARAM, LPARAM)> call;
    };

    CMessageMap(const CMessageMap* base, std::initializer_list<Entry> entries)
        : base_(base), entries_(entries) {}

    // The entry of this map or its bases for one message, or null.
    const Entry* Find(Kind kind, UINT message, UINT id, UINT code) const;

    template <class T>
    static Entry Message(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
        return {Kind::Message, message, 0, 0, [handler](CWindowBase& w, WPARAM wp, LPARAM lp) {
                    return (static_cast<T&>(w).*handler)(wp, lp);
                }};
    }
    template <class T>
    static Entry Command(UINT id, void (T::*handler)()) {
        return {Kind::Command, 0, id, 0, Plain(handler)};
    }
    template <class T>
    static Entry ControlCode(UINT code, UINT id, void (T::*handler)()) {
        return {Kind::ControlCode, 0, id, code, Plain(handler)};
    }
    template <class T>
    static Entry Notify(UINT id, UINT code, void (T::*handler)(NMHDR*, LRESULT*)) {
        return {Kind::Notify, 0, id, code, Notification(handler)};
    }
    template <class T>
    static Entry ReflectedCommand(UINT code, void (T::*handler)()) {
        return {Kind::ReflectedCommand, 0, 0, code, Plain(handler)};
    }
    template <class T>
    static Entry ReflectedNotify(UINT code, void (T::*handler)(NMHDR*, LRESULT*)) {
        return {Kind::ReflectedNotify, 0, 0, code, Notification(handler)};
    }

private:
    template <class T>
    static auto Plain(void (T::*handler)()) {
        return [handler](CWindowBase& w, WPARAM, LPARAM) -> LRESULT {
            (static_cast<T&>(w).*handler)();
            return 0;
        };
    }
    // The handler's result goes to *LRESULT, preset to 0.
    template <class T>
    static auto Notification(void (T::*handler)(NMHDR*, LRESULT*)) {
        return [handler](CWindowBase& w, WPARAM, LPARAM lp) -> LRESULT {
            LRESULT result = 0;
            (static_cast<T&>(w).*handler)(reinterpret_cast<NMHDR*>(lp), &result);
            return result;
        };
    }

    const CMessageMap* base_;
    std::vector<Entry> entries_;
};
