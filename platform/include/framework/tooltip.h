// A tooltip: a small pop-up owned by a frame that shows one line of text in
// the system's tip colours, without taking the activation.
#pragma once

#include <string>

#include "framework/window.h"

class CToolTipWindow : public CWindowBase {
public:
    // Shows `text` with its top-left corner at `screen`, over every window.
    BOOL Show(HWND owner, const std::string& text, POINT screen);
    void Hide();
    BOOL IsShown() const { return Handle() && IsWindowVisible(Handle()); }
    const std::string& Text() const { return text_; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;

private:
    SIZE Measure(const std::string& text) const;
    std::string text_;
};
