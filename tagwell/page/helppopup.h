// The page's context-help popup: a bordered pop-up window showing one help
// text word-wrapped in the message-box font. It lives on the heap and
// deletes itself with its window; the holder it was given learns when it is
// gone, whoever destroyed it.
#pragma once

#include <string>

#include "framework.h"

class HelpPopup : public CWindowBase {
public:
    // Makes the popup at `place` (screen), owned by `owner`, with `brush` as
    // its class background. *holder points at the popup while it lives and is
    // cleared when it goes. Null when the window cannot be made.
    static HelpPopup* Create(HWND owner, const RECT& place, HBRUSH brush, std::string text,
                             HelpPopup** holder);

    // Draws the text; FALSE when it cannot be drawn.
    BOOL DrawHelpText();
    // Fresh: just opened, so the first deactivation it sees is the one that
    // opening it caused.
    int IsFresh() const { return m_fresh; }
    void ClearFresh() { m_fresh = 0; }

    // The popup's size for a text whose one-line extent is `extent`: the
    // text and 5 pixels each side, or lines of 300 pixels.
    static SIZE SizeForText(SIZE extent);
    // Its place: at the mouse, but kept 5 pixels inside the monitor's right
    // and bottom edges.
    static RECT PlaceAt(POINT mouse, SIZE size, const RECT& monitor);
    // The message-box font of the non-client metrics; the caller deletes it.
    static HFONT MessageFont();

protected:
    void OnPaint() override;
    void OnLButtonUp(UINT flags, POINT point) override;
    const CMessageMap* MessageMap() const override;
    void PostNcDestroy() override;

private:
    HelpPopup(HWND owner, std::string text, HelpPopup** holder)
        : m_owner(owner), m_text(std::move(text)), m_holder(holder) {}
    LRESULT OnActivateApp(WPARAM active, LPARAM thread);
    BOOL Paint(HDC dc);

    HWND m_owner;
    std::string m_text;
    HelpPopup** m_holder;
    int m_fresh = 1;
};
