// Bars docked along a frame's edge: a tool bar of command buttons at the top
// and a status bar of text panes at the bottom. The frame places them.
#pragma once

#include <string>
#include <vector>

#include "framework/window.h"

class CBarWindow : public CWindowBase {
public:
    enum class Edge { Top, Bottom };
    CBarWindow(Edge edge, int height) : edge_(edge), height_(height) {}
    Edge DockEdge() const { return edge_; }
    int Height() const { return height_; }

protected:
    // Makes the bar as a visible child of the frame and docks it there.
    BOOL CreateBar(HWND frame, UINT id);

private:
    Edge edge_;
    int height_;
};

// A tool bar: buttons that send their command identifier to the frame, as a
// menu would (WM_COMMAND, code 0, no control).
class CToolBarWindow : public CBarWindow {
public:
    CToolBarWindow() : CBarWindow(Edge::Top, 26) {}
    static constexpr UINT kDefaultId = 0xE800;
    BOOL Create(HWND frame, UINT id = kDefaultId) { return CreateBar(frame, id); }
    // The buttons, left to right; 0 stands for a separator.
    void SetButtons(const std::vector<UINT>& commands) { buttons_ = commands; }
    // The buttons of tool bar resource `id`; FALSE (buttons unchanged) when
    // the module has none or it is damaged.
    BOOL LoadToolBar(HINSTANCE resources, UINT id);
    const std::vector<UINT>& Buttons() const { return buttons_; }
    // What a click on button `index` does.
    BOOL PressButton(size_t index);

private:
    std::vector<UINT> buttons_;
};

// A status bar with text panes; its window text is the text of pane 0.
class CStatusBarWindow : public CBarWindow {
public:
    CStatusBarWindow() : CBarWindow(Edge::Bottom, 20) {}
    static constexpr UINT kDefaultId = 0xE801;
    BOOL Create(HWND frame, UINT id = kDefaultId) { return CreateBar(frame, id); }
    void SetPaneCount(size_t count) { panes_.resize(count); }
    size_t PaneCount() const { return panes_.size(); }
    BOOL SetPaneText(size_t index, const std::string& text);
    std::string PaneText(size_t index) const;

private:
    std::vector<std::string> panes_;
};
