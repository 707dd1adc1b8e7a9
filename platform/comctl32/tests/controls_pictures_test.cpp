// Painted common controls: what makes them paint again, and pictures at 8
// and 32 bits per pixel against the expected ones in goldens/ (a list view
// with images, a tree view, a two-page property sheet, the open dialog, the
// other controls).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "comctl32/classes.h"
#include "sheet_helpers.h"
#include "testing/golden.h"
#include "testing/screen.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// Pixels of this colour in the strip become transparent when ImageList_AddMasked builds the masks.
constexpr COLORREF kMaskColor = RGB(255, 0, 255);

// Three 16 x 16 pictures on the mask colour: a screen, a folder, a disc.
HIMAGELIST SmallImages() {
    // The strip holds the three images side by side, 48 x 16 pixels.
    constexpr int kCount = 3, kSize = 16;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = kCount * kSize;
    // A negative height makes the DIB top-down, so pixels[y * 48 + x] counts rows from the top.
    bmi.bmiHeader.biHeight = -kSize;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP strip = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kCount * kSize; ++x) {
            // x / kSize picks the image, and dx and dy measure from the centre (8, 8) of its
            // 16-pixel cell.
            int dx = x % kSize - 8, dy = y - 8;
            uint32_t p = 0xFF00FF;
            switch (x / kSize) {
                case 0:
                    // A 14 x 10 screen with a one-pixel black border, and below it a 6-pixel-wide
                    // stand three rows tall.
                    if (y >= 2 && y < 12 && dx >= -7 && dx < 7)
                        p = (y == 2 || y == 11 || dx == -7 || dx == 6) ? 0x000000 : 0x0000A0;
                    else if (y >= 12 && y < 15 && dx >= -3 && dx < 3)
                        p = 0x808080;
                    break;
                case 1:
                    // A 14 x 10 folder with a darker border, and a tab over its left part in rows
                    // 2 and 3.
                    if (y >= 4 && y < 14 && dx >= -7 && dx < 7)
                        p = (y == 4 || y == 13 || dx == -7 || dx == 6) ? 0x806000 : 0xF0D050;
                    else if (y >= 2 && y < 4 && dx >= -7 && dx < -1)
                        p = 0x806000;
                    break;
                default:
                    // A disc of radius squared under 42 with a centre hole of radius squared under
                    // 4.
                    if (dx * dx + dy * dy < 42) p = dx * dx + dy * dy < 4 ? 0xFFFFFF : 0x20A040;
                    break;
            }
            pixels[y * kCount * kSize + x] = p;
        }
    }
    // Room for three images, and a grow count of 0.
    HIMAGELIST images = ImageList_Create(kSize, kSize, ILC_MASK | ILC_COLOR32, kCount, 0);
    ImageList_AddMasked(images, strip, kMaskColor);
    DeleteObject(strip);
    return images;
}

// A captioned frame in the 3-D face colour that holds controls; the first
// fills it.
struct Frame {
    // window is the captioned frame; control is the first child, created in the constructor to
    // fill it.
    HWND window = nullptr, control = nullptr;
    Frame(const char* title, const char* className, DWORD style, int width, int height,
          DWORD exStyle = WS_EX_CLIENTEDGE) {
        vyx::comctl32::RegisterControlClasses();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
        wc.lpszClassName = "VyxPictureFrame";
        RegisterClassA(&wc);
        window = CreateWindowExA(0, "VyxPictureFrame", title, WS_CAPTION | WS_POPUP | WS_VISIBLE,
                                 10, 10, width, height, nullptr, nullptr, nullptr, nullptr);
        RECT client{};
        GetClientRect(window, &client);
        // The first control is inset 6 pixels from each side of the frame's client area.
        control = Add(className, exStyle, style, {6, 6, client.right - 6, client.bottom - 6});
    }
    HWND Add(const char* className, DWORD exStyle, DWORD style, const RECT& r) const {
        HWND child =
            CreateWindowExA(exStyle, className, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, window, nullptr, nullptr, nullptr);
        // Every child draws in the stock GUI font, so the pictures do not depend on each control's
        // default.
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     0);
        return child;
    }
    ~Frame() { DestroyWindow(window); }
    void ExpectPicture(const std::string& name) const {
        // The focus changes how selections draw, so it is set on the first control before the
        // picture. Pumping lets pending painting finish before the screen is read.
        SetFocus(control);
        PumpMessages();
        RECT area{};
        // The window rectangle takes in the caption and border as well as the controls.
        GetWindowRect(window, &area);
        ExpectScreenMatchesGolden(area, name);
    }
};

void AddColumn(HWND list, int index, const char* text, int width) {
    LVCOLUMNA c{};
    // LVCF_SUBITEM with iSubItem = index ties each column to the subitem of the same number.
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.pszText = const_cast<char*>(text);
    c.cx = width;
    c.iSubItem = index;
    ListView_InsertColumn(list, index, &c);
}

void AddRow(HWND list, const char* name, const char* value, int image) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    // Using the current count as the index appends the row.
    item.iItem = ListView_GetItemCount(list);
    item.pszText = const_cast<char*>(name);
    item.iImage = image;
    int row = ListView_InsertItem(list, &item);
    // The value goes in subitem 1, the second column.
    ListView_SetItemText(list, row, 1, const_cast<char*>(value));
}

HTREEITEM AddNode(HWND tree, HTREEITEM parent, const char* text, int image) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>(text);
    // The same picture shows whether or not the node is selected.
    insert.item.iImage = insert.item.iSelectedImage = image;
    return TreeView_InsertItem(tree, &insert);
}

}  // namespace

// Each change of what a control shows leaves it to paint again; reading it
// does not.
TEST(ControlPainting, ChangesAskForPaintingReadsDoNot) {
    TestMachine machine;
    struct Case {
        const char* className;
        DWORD style;
        std::function<void(HWND)> act;
        bool repaints;
    } cases[] = {
        {WC_LISTVIEWA, LVS_REPORT, [](HWND c) { AddRow(c, "Row", "1", 0); }, true},
        {WC_LISTVIEWA, LVS_REPORT, [](HWND c) { AddColumn(c, 0, "Name", 50); }, true},
        {WC_LISTVIEWA, LVS_REPORT, [](HWND c) { SendMessageA(c, LVM_SETBKCOLOR, 0, RGB(1, 2, 3)); },
         true},
        {WC_LISTVIEWA, LVS_REPORT, [](HWND c) { ListView_GetItemCount(c); }, false},
        {WC_TREEVIEWA, 0, [](HWND c) { AddNode(c, TVI_ROOT, "Item", 0); }, true},
        {WC_TREEVIEWA, 0, [](HWND c) { TreeView_GetCount(c); }, false},
        {WC_TABCONTROLA, 0, [](HWND c) { TabCtrl_SetCurSel(c, 0); }, true},
        {TRACKBAR_CLASSA, 0, [](HWND c) { SendMessageA(c, TBM_SETPOS, TRUE, 5); }, true},
        {TRACKBAR_CLASSA, 0, [](HWND c) { SendMessageA(c, TBM_GETPOS, 0, 0); }, false},
        {"ListBox", 0, [](HWND c) { SendMessageA(c, LB_ADDSTRING, 0, LPARAM("Item")); }, true},
        {"ComboBox", CBS_DROPDOWNLIST, [](HWND c) { SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0); },
         true},
        {"ComboBox", CBS_DROPDOWNLIST, [](HWND c) { SendMessageA(c, CB_GETCOUNT, 0, 0); }, false},
    };
    // Each case gets a fresh frame, pumped until painted, so any update region afterwards comes
    // from the action alone.
    for (const Case& c : cases) {
        Frame f("Redraw", c.className, c.style, 200, 120);
        PumpMessages();
        ASSERT_FALSE(GetUpdateRect(f.control, nullptr, FALSE)) << c.className;
        c.act(f.control);
        // GetUpdateRect with a null rectangle answers nonzero when part of the window still waits
        // to be painted.
        EXPECT_EQ(GetUpdateRect(f.control, nullptr, FALSE) != 0, c.repaints) << c.className;
    }
}

// The selection shows by the focus and the styles: highlighted with the
// focus (the whole row with LVS_EX_FULLROWSELECT), in the button face
// without it under LVS_SHOWSELALWAYS, not at all otherwise.
TEST(ControlPainting, ListViewSelectionShowsByFocusAndStyle) {
    // All cases run at 32 bits per pixel.
    TestMachine machine(AtDepth(32));
    struct Case {
        bool fullRow, showAlways, focused;
        // The colours expected under the row's label (x = 1) and in its second column (x = 140).
        int label, subItem;  // COLOR_ indices expected
    } cases[] = {
        {false, false, true, COLOR_HIGHLIGHT, COLOR_WINDOW},
        {true, false, true, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT},
        {false, false, false, COLOR_WINDOW, COLOR_WINDOW},
        {false, true, false, COLOR_3DFACE, COLOR_WINDOW},
    };
    for (const Case& c : cases) {
        Frame f("Select", WC_LISTVIEWA, LVS_REPORT | (c.showAlways ? LVS_SHOWSELALWAYS : 0), 220,
                100);
        AddColumn(f.control, 0, "Name", 100);
        AddColumn(f.control, 1, "Value", 80);
        AddRow(f.control, "Row", "1", 0);
        if (c.fullRow) ListView_SetExtendedListViewStyle(f.control, LVS_EX_FULLROWSELECT);
        ListView_SetItemState(f.control, 0, LVIS_SELECTED, LVIS_SELECTED);
        // Focusing the frame takes the focus away from the list.
        SetFocus(c.focused ? f.control : f.window);
        PumpMessages();
        HDC dc = GetDC(f.control);
        // y = 28 means 20 pixels for the header, then 8 pixels into the first row.
        int y = 20 + 8;  // the first row, below the header
        EXPECT_EQ(GetPixel(dc, 1, y), GetSysColor(c.label))
            << c.fullRow << c.showAlways << c.focused;
        // The first column covers x from 0 to 100 and the second from 100 to 180, so x = 140 is in
        // the subitem.
        EXPECT_EQ(GetPixel(dc, 140, y), GetSysColor(c.subItem))
            << c.fullRow << c.showAlways << c.focused;
        ReleaseDC(f.control, dc);
    }
}

// The parameter is the bit depth, and Name gives each depth its own golden, for example
// "listview_8" and "listview_32".
class ControlPictures : public ::testing::TestWithParam<int> {
  protected:
    std::string Name(const char* what) const {
        return std::string(what) + "_" + std::to_string(GetParam());
    }
};

TEST_P(ControlPictures, ListViewWithImages) {
    TestMachine machine(AtDepth(GetParam()));
    Frame f("Modes", WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 220, 130);
    ListView_SetImageList(f.control, SmallImages(), LVSIL_SMALL);
    AddColumn(f.control, 0, "Setting", 100);
    AddColumn(f.control, 1, "Value", 80);
    AddRow(f.control, "Resolution", "800 x 600", 0);
    AddRow(f.control, "Colours", "256", 2);
    AddRow(f.control, "Fonts", "Small", 1);
    AddRow(f.control, "Refresh rate", "72 Hz", 0);
    // Selects and focuses the second row, "Colours".
    ListView_SetItemState(f.control, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    f.ExpectPicture(Name("listview"));
}

TEST_P(ControlPictures, TreeViewExpandedWithImages) {
    TestMachine machine(AtDepth(GetParam()));
    Frame f("Devices", WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 180, 150);
    TreeView_SetImageList(f.control, SmallImages(), TVSIL_NORMAL);
    HTREEITEM display = AddNode(f.control, TVI_ROOT, "Display", 0);
    AddNode(f.control, display, "Adapter", 2);
    HTREEITEM monitors = AddNode(f.control, display, "Monitors", 1);
    AddNode(f.control, monitors, "Primary", 0);
    HTREEITEM secondary = AddNode(f.control, monitors, "Secondary", 0);
    HTREEITEM drives = AddNode(f.control, TVI_ROOT, "Drives", 1);
    AddNode(f.control, drives, "C:", 2);
    // Expanding both levels shows Adapter, Monitors, Primary and Secondary under Display; Drives
    // stays collapsed.
    TreeView_Expand(f.control, display, TVE_EXPAND);
    TreeView_Expand(f.control, monitors, TVE_EXPAND);
    TreeView_SelectItem(f.control, secondary);
    f.ExpectPicture(Name("treeview"));
}

TEST_P(ControlPictures, TwoPagePropertySheet) {
    TestMachine machine(AtDepth(GetParam()));
    sheet_test::PageTemplate general("General", 150, 80, 1001), adapter("Adapter", 150, 80);
    PROPSHEETPAGEA pages[] = {sheet_test::Description(general, 1, nullptr),
                              sheet_test::Description(adapter, 2, nullptr)};
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    // PSH_MODELESS makes PropertySheetA return the sheet's window instead of running a modal loop,
    // so the test can move it, take its picture and destroy it. PSH_NOAPPLYNOW leaves out the
    // Apply button.
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_NOAPPLYNOW;
    header.pszCaption = "Display";
    header.nPages = 2;
    header.ppsp = pages;
    auto sheet = reinterpret_cast<HWND>(PropertySheetA(&header));
    ASSERT_NE(sheet, nullptr);
    // Places the sheet at (10, 10), as Frame places its windows, and shows it.
    SetWindowPos(sheet, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpMessages();
    RECT area{};
    GetWindowRect(sheet, &area);
    ExpectScreenMatchesGolden(area, Name("propsheet"));
    DestroyWindow(sheet);
}

TEST_P(ControlPictures, ListBoxCombosTabsAndTrackbar) {
    TestMachine machine(AtDepth(GetParam()));
    // A tab control fills the frame, with no client edge (extended style 0).
    Frame f("Controls", WC_TABCONTROLA, 0, 300, 190, 0);
    for (const char* caption : {"Screen", "Colours"}) {
        // The fields are mask, state, state mask, text, text size, image and parameter. Only
        // TCIF_TEXT is set, so only the caption is taken.
        TCITEMA tab{TCIF_TEXT, 0, 0, const_cast<char*>(caption), 0, -1, 0};
        // Index 10 is past the count, and Handle clamps it to the count, so Screen goes in at 0
        // and Colours at 1. The first insert also selects tab 0.
        TabCtrl_InsertItem(f.control, 10, &tab);
    }
    // Selects Colours directly, without the TCN_SELCHANGING and TCN_SELCHANGE notifications a
    // click would send.
    TabCtrl_SetCurSel(f.control, 1);
    // The other controls are siblings of the tab control, not its children, placed below its
    // 20-pixel row of tabs.
    HWND box = f.Add("ListBox", WS_EX_CLIENTEDGE, 0, {16, 34, 116, 96});
    HWND closed = f.Add("ComboBox", 0, CBS_DROPDOWNLIST, {126, 34, 236, 55});
    HWND open = f.Add("ComboBox", 0, CBS_DROPDOWNLIST, {126, 62, 236, 140});
    for (const char* text : {"16 colours", "256 colours", "High colour", "True colour"}) {
        SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(closed, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(open, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessageA(box, LB_SETCURSEL, 2, 0);
    SendMessageA(closed, CB_SETCURSEL, 1, 0);
    SendMessageA(open, CB_SETCURSEL, 3, 0);
    // The second combo box is pictured with its list dropped down.
    SendMessageA(open, CB_SHOWDROPDOWN, TRUE, 0);
    HWND bar = f.Add(TRACKBAR_CLASSA, 0, TBS_AUTOTICKS, {16, 104, 116, 134});
    // A range of 0 to 8 with TBS_AUTOTICKS gives a tick for each value.
    SendMessageA(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 8));
    SendMessageA(bar, TBM_SETPOS, TRUE, 3);
    HWND upright = f.Add(TRACKBAR_CLASSA, 0, TBS_VERT, {246, 34, 276, 140});
    SendMessageA(upright, TBM_SETPOS, TRUE, 75);
    // The list box takes the focus, so its selection draws as focused.
    SetFocus(box);
    PumpMessages();
    RECT area{};
    GetWindowRect(f.window, &area);
    ExpectScreenMatchesGolden(area, Name("controls"));
}

TEST_P(ControlPictures, OpenDialogWithMnemonics) {
    TestMachine machine(AtDepth(GetParam()));
    // Gives the dialog one folder, Tools, and one program, Game.exe, to list in C:\GAMES.
    std::filesystem::create_directories(machine.DriveC() / "GAMES" / "Tools");
    std::ofstream(machine.DriveC() / "GAMES" / "Game.exe") << "x";
    char file[MAX_PATH] = "*.exe";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    // Pairs of description and pattern, each ending in a null, with the string's own terminator
    // closing the list.
    ofn.lpstrFilter = "Programs (*.exe)\0*.exe\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = "C:\\GAMES";
    ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Called before GetOpenFileNameA, whose modal loop returns only once the dialog is ended. With
    // IDCANCEL passed, FALSE is the answer expected afterwards.
    ExpectModalDialogMatchesGolden("Open", Name("open"), IDCANCEL);
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
}

// Each picture test runs at 8 and at 32 bits per pixel.
INSTANTIATE_TEST_SUITE_P(Depths, ControlPictures, ::testing::Values(8, 32));
