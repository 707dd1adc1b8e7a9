// Bars docked along a frame's edge: a tool bar of command buttons (at the top
// unless docked elsewhere) and a status bar of text panes at the bottom. The
// frame places them; each paints itself with the 3-D look of the system's bars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/window.h"

class CToolTipWindow;

class CBarWindow : public CWindowBase {
public:
    enum class Edge { Top, Bottom, Left, Right };
    // The edges a bar may be docked at (EnableDocking), as a set of bits.
    static constexpr DWORD kDockTop = 1, kDockBottom = 2, kDockLeft = 4, kDockRight = 8;
    static constexpr DWORD kDockAny = kDockTop | kDockBottom | kDockLeft | kDockRight;
    static constexpr DWORD EdgeBit(Edge edge) { return 1u << static_cast<int>(edge); }

    CBarWindow(Edge edge, int height) : edge_(edge), height_(height) {}
    Edge DockEdge() const { return edge_; }
    BOOL IsVertical() const { return edge_ == Edge::Left || edge_ == Edge::Right; }
    // The bar's size across a top or bottom edge.
    int Height() const { return height_; }
    // The bar's size across the edge it is docked at.
    virtual int Breadth() const { return height_; }

    // The edges the frame may dock this bar at; the edge it was made for always.
    void EnableDocking(DWORD edges) { dockable_ = edges; }
    BOOL CanDockAt(Edge edge) const { return edge == edge_ || (dockable_ & EdgeBit(edge)) != 0; }
    BOOL IsMovable() const { return dockable_ != 0; }

protected:
    // Makes the bar as a visible child of the frame and docks it there.
    BOOL CreateBar(HWND frame, UINT id);
    // The frame places its bars anew when one has been made.
    void SetHeight(int height);
    // The frame has moved the bar to another edge.
    virtual void OnDocked() {}

private:
    friend class CFrameWindow;
    Edge edge_;
    int height_;
    DWORD dockable_ = 0;
};

// A tool bar: buttons that send their command identifier to the frame, as a
// menu would (WM_COMMAND, code 0, no control). Each button shows its image
// from one strip of images (the i-th button that is no separator, the i-th
// image), on a raised button or, flat, on the bar itself. Docked at the left
// or right edge its buttons stand one below the other.
class CToolBarWindow : public CBarWindow {
public:
    CToolBarWindow();
    ~CToolBarWindow() override;
    static constexpr UINT kDefaultId = 0xE800;
    // Button states.
    static constexpr UINT kDisabled = 1;  // greyed; a press does nothing
    static constexpr UINT kChecked = 2;   // stays pushed in
    static constexpr UINT kPressed = 4;   // being pushed
    // Room around an image on its button, and the width of a separator.
    static constexpr int kButtonMargin = 7;
    static constexpr int kSeparatorWidth = 8;

    BOOL Create(HWND frame, UINT id = kDefaultId) { return CreateBar(frame, id); }
    // The buttons, left to right; 0 stands for a separator. States go back to 0.
    void SetButtons(const std::vector<UINT>& commands);
    // The buttons, image size and images of tool bar resource `id` (the
    // images from the bitmap of that identifier, when the module has one);
    // FALSE (buttons unchanged) when the module has none or it is damaged.
    BOOL LoadToolBar(HINSTANCE resources, UINT id);
    // The images: a strip of images `imageSize` wide, side by side. The
    // bitmap stays the caller's; the bar keeps a copy of its pixels.
    BOOL SetBitmap(HBITMAP strip, SIZE imageSize);
    const std::vector<UINT>& Buttons() const { return buttons_; }
    BOOL SetButtonState(size_t index, UINT state);
    UINT ButtonState(size_t index) const;
    // Flat buttons show no edge until pushed; separators become etched lines.
    void SetFlat(BOOL flat);
    BOOL IsFlat() const { return flat_; }
    // Where button `index` lies in the bar's client area (empty: none).
    RECT ButtonRect(size_t index) const;
    // The button under a point of the bar's client area; -1 for none.
    int ButtonFromPoint(POINT point) const;
    // What a click on button `index` does; FALSE for a separator or a
    // disabled button.
    BOOL PressButton(size_t index);
    int Breadth() const override;

    // Tooltips: while the mouse rests on a button, a tip shows the part of
    // the button's command string after its line break ("Quit\nExit": Exit),
    // from the module the bar was loaded from (or the program).
    void EnableToolTips(BOOL enable);
    BOOL HasToolTips() const { return tips_ != nullptr; }
    std::string ToolTipText(size_t index) const;
    // The tip window while it shows, else null.
    HWND ToolTipWindow() const;

protected:
    void OnPaint() override;
    void OnDestroy() override;
    void OnDocked() override;
    const CMessageMap* MessageMap() const override;

private:
    void DrawButton(HDC dc, size_t index, int image) const;
    void DrawImage(HDC dc, int image, int x, int y, UINT state) const;
    void DrawSeparator(HDC dc, size_t index) const;
    void Redraw() const;
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonDown(WPARAM wParam, LPARAM lParam);

    std::vector<UINT> buttons_;
    std::vector<UINT> states_;
    SIZE imageSize_{16, 15};
    // The strip's pixels, top row first, as COLORREFs.
    std::vector<COLORREF> pixels_;
    int stripWidth_ = 0;
    BOOL flat_ = FALSE;
    HINSTANCE resources_ = nullptr;  // where the tips' strings are
    std::unique_ptr<CToolTipWindow> tips_;
    int tipButton_ = -1;  // the button whose tip shows
};

// A status bar with text panes; its window text is the text of pane 0. The
// first pane takes what the others leave; each other pane is as wide as set,
// or as its text needs. A size grip shows when the frame can be sized.
class CStatusBarWindow : public CBarWindow {
public:
    CStatusBarWindow() : CBarWindow(Edge::Bottom, 20) {}
    static constexpr UINT kDefaultId = 0xE801;
    BOOL Create(HWND frame, UINT id = kDefaultId) { return CreateBar(frame, id); }
    void SetPaneCount(size_t count);
    size_t PaneCount() const { return panes_.size(); }
    BOOL SetPaneText(size_t index, const std::string& text);
    std::string PaneText(size_t index) const;
    // A fixed width for a pane after the first (0: as its text needs).
    BOOL SetPaneWidth(size_t index, int width);
    // Where pane `index` lies in the bar's client area (empty: none).
    RECT PaneRect(size_t index) const;
    // Whether the bar shows the size grip in its corner.
    BOOL HasSizeGrip() const;

protected:
    void OnPaint() override;

private:
    struct Pane {
        std::string text;
        int width = 0;
    };
    std::vector<Pane> panes_;
};
