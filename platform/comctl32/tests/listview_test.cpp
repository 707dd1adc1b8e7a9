/*
 * Exercises the report-mode list view hosted in a control_test::Parent, which turns every
 * notification into a short line that a test drains with Heard. The tests cover sorting and
 * finding, the order of selection notifications, deletion, row and sub-item texts, clicks and
 * keys, scrolling, extended styles and image list ownership. Insert, Text and Select wrap the list
 * view messages. Some tests set control_test::g_answer to make the parent refuse a change or to
 * change the list from inside a notification.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "notify_parent.h"
#include "testing/test_machine.h"

using control_test::Lines;
using control_test::Parent;
using vyx::testing::TestMachine;

namespace {

// No column header, so rows start at the top of the client area; ClicksAndKeys leaves the header
// in so that it can click it.
constexpr DWORD kReport = LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER;

// The default index is past the end, so a row is appended unless a sort style places it elsewhere;
// the index the list chose is returned.
int Insert(HWND list, const char* text, LPARAM param = 0, int at = 1000) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = at;
    item.pszText = const_cast<char*>(text);
    item.lParam = param;
    return ListView_InsertItem(list, &item);
}

// The buffer starts empty, so a row or sub-item that does not exist reads as an empty string.
std::string Text(HWND list, int row, int sub = 0) {
    char buffer[64] = "";
    ListView_GetItemText(list, row, sub, buffer, sizeof buffer);
    return buffer;
}

// Sets LVIS_FOCUSED (1) and LVIS_SELECTED (2) together, which is why the heard lines show new=3.
void Select(HWND list, int row) { ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }

}  // namespace

TEST(ListView, SortStyleAddedLaterOrdersNewRowsAndFindIgnoresCase) {
    TestMachine m;
    Parent p(WC_LISTVIEWA, kReport);
    Insert(p.control, "zulu", 1);  // before the style: stays where it is
    // The sort style is added after creation and affects only rows inserted from now on.
    SetWindowLongA(p.control, GWL_STYLE, GetWindowLongA(p.control, GWL_STYLE) | LVS_SORTASCENDING);
    // The requested index 0 is ignored under sorting; "beta" sorts before the existing "zulu", so
    // it lands at 0.
    EXPECT_EQ(Insert(p.control, "beta", 2, 0), 0);
    EXPECT_EQ(Insert(p.control, "Alpha", 3), 0);
    // Comparison ignores case and a shorter prefix sorts first, so "alpha two" follows "Alpha" at
    // 1.
    EXPECT_EQ(Insert(p.control, "alpha two", 4), 1);
    // Asked for 0, "Gamma" lands at 3, after Alpha, alpha two and beta and before zulu.
    EXPECT_EQ(Insert(p.control, "Gamma", 5, 0), 3);
    Lines order;
    for (int i = 0; i < ListView_GetItemCount(p.control); ++i) order.push_back(Text(p.control, i));
    EXPECT_EQ(order, (Lines{"Alpha", "alpha two", "beta", "Gamma", "zulu"}));

    struct Case {
        UINT flags;
        const char* text;
        int start;
        int expected;
    } cases[] = {
        {LVFI_STRING, "ALPHA", -1, 0},           {LVFI_STRING, "alp", -1, -1},
        {LVFI_PARTIAL, "ALP", -1, 0},            {LVFI_PARTIAL, "alp", 0, 1},
        {LVFI_STRING, "alpha", 0, -1},           {LVFI_STRING | LVFI_WRAP, "alpha", 0, 0},
        {LVFI_STRING, "GAMMA", -1, 3},           {LVFI_STRING, "", -1, -1},
        {LVFI_PARTIAL | LVFI_WRAP, "z", 4, 4},
    };
    // A start of -1 searches from row 0; any other start searches only the rows after it, and
    // wraps to row 0 only with LVFI_WRAP. From 0, "alp" finds row 1, exact "alpha" finds nothing,
    // and with WRAP comes back to row 0. Partial "z" from 4 wraps round to row 4 itself. An empty
    // string matches nothing.
    for (const Case& c : cases) {
        LVFINDINFOA find{};
        find.flags = c.flags;
        find.psz = c.text;
        EXPECT_EQ(ListView_FindItem(p.control, c.start, &find), c.expected) << c.text << " from " << c.start;
    }
    LVFINDINFOA byParam{};
    byParam.flags = LVFI_PARAM;
    byParam.lParam = 5;
    // Matched on lParam alone: 5 was given to "Gamma", now at row 3.
    EXPECT_EQ(ListView_FindItem(p.control, -1, &byParam), 3);
}

TEST(ListView, DescendingStyleAndSortItemsCallback) {
    TestMachine m;
    Parent p(WC_LISTVIEWA, kReport | LVS_SORTDESCENDING);
    // Each row's lParam is its letter made lower case, so "C" gets 'c' and the callback below
    // sorts a, b, C.
    for (const char* t : {"b", "C", "a"}) Insert(p.control, t, t[0] | 0x20);
    // Descending order ignores case, so C comes before b and a.
    EXPECT_EQ(Text(p.control, 0) + Text(p.control, 1) + Text(p.control, 2), "Cba");
    // The third argument is the sign, so 1 sorts by ascending lParam.
    auto byParam = [](LPARAM a, LPARAM b, LPARAM sign) -> int { return int(sign * (a - b)); };
    EXPECT_TRUE(ListView_SortItems(p.control, byParam, 1));
    EXPECT_EQ(Text(p.control, 0) + Text(p.control, 1) + Text(p.control, 2), "abC");
    // Without a comparison callback the list refuses to sort.
    EXPECT_FALSE(ListView_SortItems(p.control, nullptr, 1));
}

TEST(ListView, InsertAndSelectionNotifyInThePlatformsOrder) {
    TestMachine m;
    Parent p(WC_LISTVIEWA, kReport);
    Insert(p.control, "one");
    Insert(p.control, "two");
    // Insertion notifications carry the row index.
    EXPECT_EQ(p.Heard(), (Lines{"insert 0", "insert 1"}));
    Select(p.control, 0);
    Select(p.control, 1);
    // Single selection: row 0 gives up selection and focus before row 1 takes them.
    EXPECT_EQ(p.Heard(), (Lines{"changing 0 new=3 old=0 changed=8", "changed 0 new=3 old=0 changed=8",
                                "changing 0 new=0 old=3 changed=8", "changed 0 new=0 old=3 changed=8",
                                "changing 1 new=3 old=0 changed=8", "changed 1 new=3 old=0 changed=8"}));
    // With single selection only row 1 is selected, so the search from row 1 finds no further row.
    EXPECT_EQ(ListView_GetNextItem(p.control, -1, LVNI_SELECTED), 1);
    EXPECT_EQ(ListView_GetNextItem(p.control, 1, LVNI_SELECTED), -1);
    EXPECT_EQ(SendMessageA(p.control, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    Select(p.control, 1);  // no change, nothing to tell
    EXPECT_TRUE(p.Heard().empty());

    // The parent refuses: nothing changes.
    control_test::g_answer = [](const NMHDR& h) -> LRESULT { return h.code == LVN_ITEMCHANGING; };
    Select(p.control, 0);
    EXPECT_EQ(ListView_GetNextItem(p.control, -1, LVNI_SELECTED), 1);
}

// The parent's answer runs inside the list's own send, so it sees the row already selected and may
// delete and select rows there.
TEST(ListView, ParentHearsChangesBeforeTheSendReturnsAndMayChangeTheList) {
    TestMachine m;
    Parent p(WC_LISTVIEWA, kReport);
    for (const char* t : {"a", "b", "c"}) Insert(p.control, t);
    HWND list = p.control;
    Lines seen;
    // As a page that drops a row whose data is gone and selects row 0 instead.
    control_test::g_answer = [&](const NMHDR& h) -> LRESULT {
        const auto& n = reinterpret_cast<const NMLISTVIEW&>(h);
        // Deselections and other notifications are ignored so that only new selections are
        // recorded.
        if (h.code != LVN_ITEMCHANGED || !(n.uNewState & LVIS_SELECTED)) return 0;
        // Masked with LVIS_SELECTED, the state reads 2 while the notification for the new
        // selection is still being handled.
        seen.push_back(Text(list, n.iItem) + " state " + std::to_string(ListView_GetItemState(list, n.iItem, LVIS_SELECTED)));
        if (Text(list, n.iItem) == "c") {
            ListView_DeleteItem(list, n.iItem);
            // Selecting row 0 from inside the handler nests a second LVN_ITEMCHANGED, which gives
            // the "a state 2" line.
            Select(list, 0);
        }
        return 0;
    };
    Select(list, 2);
    EXPECT_EQ(seen, (Lines{"c state 2", "a state 2"}));
    EXPECT_EQ(ListView_GetItemCount(list), 2);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 0);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 0);
}

TEST(ListView, DeleteOneAndAll) {
    TestMachine m;
    Parent p(WC_LISTVIEWA, kReport);
    for (int i = 0; i < 3; ++i) Insert(p.control, "row", 10 + i);
    // Drains the insert notifications so only the deletions are compared.
    p.Heard();
    EXPECT_TRUE(ListView_DeleteItem(p.control, 1));
    // Row 5 does not exist: FALSE, and nothing is heard.
    EXPECT_FALSE(ListView_DeleteItem(p.control, 5));
    EXPECT_TRUE(ListView_DeleteAllItems(p.control));
    // LVN_DELETEALLITEMS comes first, then one LVN_DELETEITEM per remaining row, indexed as they
    // stood, with their lParams 10 and 12.
    EXPECT_EQ(p.Heard(), (Lines{"delete 1 param=11", "deleteall", "delete 0 param=10", "delete 1 param=12"}));
    // TRUE to LVN_DELETEALLITEMS spares the single notifications.
    for (int i = 0; i < 2; ++i) Insert(p.control, "row", i);
    p.Heard();
    // Answering TRUE for LVN_DELETEALLITEMS only, so the single deletions are skipped.
    control_test::g_answer = [](const NMHDR& h) -> LRESULT { return h.code == LVN_DELETEALLITEMS; };
    EXPECT_TRUE(ListView_DeleteAllItems(p.control));
    EXPECT_EQ(p.Heard(), (Lines{"deleteall"}));
    EXPECT_EQ(ListView_GetItemCount(p.control), 0);
    EXPECT_TRUE(ListView_DeleteAllItems(p.control));  // empty: nothing to tell
    EXPECT_TRUE(p.Heard().empty());
}

TEST(ListView, TextsOfRowsAndSubItems) {
    TestMachine m;
    Parent p(WC_LISTVIEWA, kReport);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>("Item Name");
    column.cx = 150;
    EXPECT_EQ(ListView_InsertColumn(p.control, 0, &column), 0);
    column.pszText = const_cast<char*>("Value");
    column.cx = 1000;
    EXPECT_EQ(ListView_InsertColumn(p.control, 1, &column), 1);
    // LVM_GETCOLUMNWIDTH returns the width as given, even one wider than the control.
    EXPECT_EQ(SendMessageA(p.control, LVM_GETCOLUMNWIDTH, 1, 0), 1000);
    EXPECT_TRUE(ListView_SetColumnWidth(p.control, 0, 80));
    EXPECT_EQ(SendMessageA(p.control, LVM_GETCOLUMNWIDTH, 0, 0), 80);

    Insert(p.control, "Refresh rate", 7);
    p.Heard();
    ListView_SetItemText(p.control, 0, 1, const_cast<char*>("75 Hz"));
    EXPECT_TRUE(p.Heard().empty());  // sub-item texts tell no one
    ListView_SetItemText(p.control, 0, 0, const_cast<char*>("Rate"));
    // Changing row text reports changed=1, LVIF_TEXT, with no state bits.
    EXPECT_EQ(p.Heard(), (Lines{"changing 0 new=0 old=0 changed=1", "changed 0 new=0 old=0 changed=1"}));

    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    LVITEMA item{};
    item.iSubItem = 1;
    item.pszText = buffer;
    item.cchTextMax = 4;  // one too small for "75 Hz"
    // iItem is 0 from the zeroed record; with room for 4 chars, 3 are copied plus the terminator
    // and 3 is returned.
    EXPECT_EQ(SendMessageA(p.control, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item)), 3);
    EXPECT_EQ(std::string(buffer), "75 ");
    // Nothing is written past cchTextMax.
    EXPECT_EQ(buffer[4], 'x');
    // Sub-item 3 has no column and reads as empty.
    EXPECT_EQ(Text(p.control, 0, 3), "");

    item = LVITEMA{};
    item.mask = LVIF_PARAM | LVIF_IMAGE | LVIF_STATE;
    item.stateMask = LVIS_SELECTED;
    EXPECT_TRUE(ListView_GetItem(p.control, &item));
    EXPECT_EQ(item.lParam, 7);
    item.iItem = 1;
    // Row 1 does not exist, so LVM_GETITEM fails.
    EXPECT_FALSE(ListView_GetItem(p.control, &item));
}

TEST(ListView, ClicksAndKeys) {
    TestMachine m;
    Parent p(WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    ListView_InsertColumn(p.control, 0, &column);
    Insert(p.control, "one");
    Insert(p.control, "two");
    RECT r{};
    ASSERT_TRUE(ListView_GetItemRect(p.control, 1, &r, LVIR_BOUNDS));
    SetFocus(p.control);
    p.Heard();
    // The middle of row 1 selects and focuses it, then NM_CLICK follows.
    p.Click(5, (r.top + r.bottom) / 2);
    EXPECT_EQ(p.Heard(), (Lines{"changing 1 new=3 old=0 changed=8", "changed 1 new=3 old=0 changed=8", "click"}));
    // Below the two rows: only selection is removed, so the state goes from 3 to 1.
    p.Click(5, 90);  // empty space: the selection goes, the focus stays
    EXPECT_EQ(p.Heard(), (Lines{"changing 1 new=1 old=3 changed=8", "changed 1 new=1 old=3 changed=8", "click"}));
    p.Click(5, 5);  // the header
    EXPECT_EQ(p.Heard(), (Lines{"column 0"}));
    // LVN_KEYDOWN for VK_UP (38) comes before the focus moves; row 1 loses focus 1 to 0 and row 0
    // takes 3.
    p.Send(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(p.Heard(), (Lines{"key 38", "changing 1 new=0 old=1 changed=8", "changed 1 new=0 old=1 changed=8",
                                "changing 0 new=3 old=0 changed=8", "changed 0 new=3 old=0 changed=8"}));
}

TEST(ListView, EnsureVisibleScrollsByRows) {
    TestMachine m;
    // 80 pixels at 16 per row gives five rows.
    Parent p(WC_LISTVIEWA, kReport, 200, 80);  // five rows of 16 pixels
    for (int i = 0; i < 20; ++i) Insert(p.control, "row");
    EXPECT_EQ(SendMessageA(p.control, LVM_GETCOUNTPERPAGE, 0, 0), 5);
    EXPECT_TRUE(ListView_EnsureVisible(p.control, 12, FALSE));
    // Scrolls the least it can, so row 12 becomes the last visible: top 12 - 5 + 1 = 8.
    EXPECT_EQ(SendMessageA(p.control, LVM_GETTOPINDEX, 0, 0), 8);
    EXPECT_TRUE(ListView_EnsureVisible(p.control, 3, FALSE));
    // Row 3 is above the top, so it becomes the new top.
    EXPECT_EQ(SendMessageA(p.control, LVM_GETTOPINDEX, 0, 0), 3);
    // Rows run 0 to 19, so 20 is refused.
    EXPECT_FALSE(ListView_EnsureVisible(p.control, 20, FALSE));
}

TEST(ListView, ExtendedStylesAndImageListsOwnedUnlessShared) {
    TestMachine m;
    // Runs once owning the image list and once with LVS_SHAREIMAGELISTS.
    for (DWORD share : {DWORD(0), DWORD(LVS_SHAREIMAGELISTS)}) {
        HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK, 2, 1);
        {
            Parent p(WC_LISTVIEWA, kReport | share);
            // Returns the previous extended style, none at first.
            EXPECT_EQ(ListView_SetExtendedListViewStyle(p.control, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), 0u);
            // wParam is the mask, so only LVS_EX_GRIDLINES is cleared; the previous style is
            // returned.
            EXPECT_EQ(SendMessageA(p.control, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, 0),
                      LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
            EXPECT_EQ(SendMessageA(p.control, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT);
            // Setting returns the previous list: none first, then the same list again.
            EXPECT_EQ(ListView_SetImageList(p.control, images, LVSIL_SMALL), nullptr);
            EXPECT_EQ(ListView_SetImageList(p.control, images, LVSIL_SMALL), images);
        }
        // A list view destroys the image lists it was given, unless told they are shared.
        EXPECT_EQ(ImageList_Destroy(images), share ? TRUE : FALSE) << share;
    }
}
