/*
 * Tests the tree view through the `Parent` helper. `Add` gives each item one number as its param
 * and as both of its images. The expected lines name items by that number, with 0 meaning none.
 * Selection lines give the action code before the old and new items, and expansion lines give the
 * TVE_ action before the item. The tests check insertion order, selection and its refusal, moving
 * the selection on deletion, and mouse and keyboard input.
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

HTREEITEM Add(HWND tree, HTREEITEM parent, const char* text, LPARAM param, HTREEITEM after = TVI_LAST) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.lParam = param;
    // The image equals the param, so one number can be checked against both.
    insert.item.iImage = insert.item.iSelectedImage = static_cast<int>(param);
    return TreeView_InsertItem(tree, &insert);
}

std::string Text(HWND tree, HTREEITEM item) {
    char buffer[32] = "";
    TVITEMA it{};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = buffer;
    it.cchTextMax = sizeof buffer;
    // A failed TVM_GETITEM gives "(none)". Texts are cut to 31 characters plus the terminator.
    return TreeView_GetItem(tree, &it) ? buffer : "(none)";
}

// The texts of the siblings from `first` on.
std::string Siblings(HWND tree, HTREEITEM first) {
    std::string out;
    // Each text is followed by a space, so every expected string ends with one.
    for (HTREEITEM i = first; i; i = TreeView_GetNextSibling(tree, i)) out += Text(tree, i) + " ";
    return out;
}

}  // namespace

TEST(TreeView, InsertPlacesAndWalks) {
    TestMachine m;
    Parent p(WC_TREEVIEWA);
    HWND t = p.control;
    HTREEITEM display = Add(t, TVI_ROOT, "Display", 1);
    HTREEITEM gamma = Add(t, TVI_ROOT, "Gamma", 2);
    Add(t, TVI_ROOT, "3D", 3, TVI_FIRST);
    Add(t, TVI_ROOT, "Video", 4, display);  // after Display
    HTREEITEM mode = Add(t, display, "mode", 5);
    // TVI_SORT places the item by its text among its siblings, so "Colors" goes before "mode" and
    // "refresh" after it.
    Add(t, display, "Colors", 6, TVI_SORT);
    Add(t, display, "refresh", 7, TVI_SORT);
    EXPECT_EQ(Siblings(t, TreeView_GetRoot(t)), "3D Display Video Gamma ");
    EXPECT_EQ(Siblings(t, TreeView_GetChild(t, display)), "Colors mode refresh ");
    EXPECT_EQ(TreeView_GetParent(t, mode), display);
    EXPECT_EQ(TreeView_GetParent(t, display), nullptr);
    // Gamma's previous sibling is Video, which was inserted right after Display.
    EXPECT_EQ(TreeView_GetNextItem(t, gamma, TVGN_PREVIOUS), TreeView_GetNextSibling(t, display));
    // Seven items in all: four at the root and three under Display.
    EXPECT_EQ(TreeView_GetCount(t), 7u);
    // A handle that names no item makes the insert fail with null.
    EXPECT_EQ(Add(t, reinterpret_cast<HTREEITEM>(0x1234), "stray", 9), nullptr);
    EXPECT_TRUE(p.Heard().empty());  // inserting tells no one

    TVITEMA item{};
    item.mask = TVIF_PARAM | TVIF_IMAGE | TVIF_CHILDREN | TVIF_STATE;
    item.hItem = display;
    item.stateMask = TVIS_EXPANDED;
    ASSERT_TRUE(TreeView_GetItem(t, &item));
    EXPECT_EQ(item.lParam, 1);
    EXPECT_EQ(item.iImage, 1);
    // Display has children but is not yet expanded, so its state shows no TVIS_EXPANDED.
    EXPECT_EQ(item.cChildren, 1);
    EXPECT_EQ(item.state, 0u);
    item.mask = TVIF_TEXT;
    item.pszText = const_cast<char*>("Screen");
    // The mask now holds only TVIF_TEXT, so the params and images read above stay unchanged.
    EXPECT_TRUE(TreeView_SetItem(t, &item));
    EXPECT_EQ(Text(t, display), "Screen");
}

TEST(TreeView, SelectionAsksTellsAndExpandsTheWay) {
    TestMachine m;
    Parent p(WC_TREEVIEWA);
    HWND t = p.control;
    HTREEITEM root = Add(t, TVI_ROOT, "root", 1);
    HTREEITEM child = Add(t, root, "child", 2);
    EXPECT_TRUE(TreeView_SelectItem(t, child));
    // The selection moves first, from nothing to the child. Then its collapsed parent is expanded
    // (TVE_EXPAND, 2) so the child can be seen.
    EXPECT_EQ(p.Heard(), (Lines{"selchanging 0 0->2", "selchanged 0 0->2", "expanding 2 1", "expanded 2 1"}));
    EXPECT_EQ(TreeView_GetSelection(t), child);
    EXPECT_TRUE(TreeView_SelectItem(t, child));  // already: nothing to tell
    EXPECT_TRUE(p.Heard().empty());

    // A nonzero answer to TVN_SELCHANGINGA refuses the change, so the selection stays on the
    // child.
    control_test::g_answer = [](const NMHDR& h) -> LRESULT { return h.code == TVN_SELCHANGINGA; };
    EXPECT_FALSE(TreeView_SelectItem(t, root));
    EXPECT_EQ(TreeView_GetSelection(t), child);
    control_test::g_answer = nullptr;
    p.Heard();
    // Collapsing the parent of the selection selects the parent.
    EXPECT_TRUE(TreeView_Expand(t, root, TVE_COLLAPSE));
    // The collapse (action 1) comes first. The selection then leaves the hidden child for the
    // root, with action 0.
    EXPECT_EQ(p.Heard(), (Lines{"expanding 1 1", "expanded 1 1", "selchanging 0 2->1", "selchanged 0 2->1"}));
    EXPECT_FALSE(TreeView_Expand(t, child, TVE_EXPAND));  // no children
    EXPECT_FALSE(TreeView_Expand(t, root, TVE_COLLAPSE));  // already
}

TEST(TreeView, DeletingTheSelectionMovesItAndSaysSo) {
    TestMachine m;
    Parent p(WC_TREEVIEWA);
    HWND t = p.control;
    HTREEITEM a = Add(t, TVI_ROOT, "a", 1);
    HTREEITEM b = Add(t, TVI_ROOT, "b", 2);
    Add(t, b, "b1", 21);
    HTREEITEM c = Add(t, TVI_ROOT, "c", 3);
    TreeView_SelectItem(t, b);
    p.Heard();
    struct Case {
        HTREEITEM deleted;
        Lines heard;
        HTREEITEM selection;
    } cases[] = {
        // The next sibling takes the selection; the children go before the item.
        {b, {"selchanging 0 2->3", "selchanged 0 2->3", "tvdelete 21", "tvdelete 2"}, c},
        // No next sibling: the previous one.
        {c, {"selchanging 0 3->1", "selchanged 0 3->1", "tvdelete 3"}, a},
    };
    for (const Case& k : cases) {
        EXPECT_TRUE(TreeView_DeleteItem(t, k.deleted));
        EXPECT_EQ(p.Heard(), k.heard);
        EXPECT_EQ(TreeView_GetSelection(t), k.selection);
    }
    EXPECT_FALSE(TreeView_DeleteItem(t, b));  // gone already
    HTREEITEM child = Add(t, a, "a1", 11);
    TreeView_SelectItem(t, child);
    p.Heard();
    EXPECT_TRUE(TreeView_DeleteItem(t, child));  // an only child: its parent
    EXPECT_EQ(p.Heard(), (Lines{"selchanging 0 11->1", "selchanged 0 11->1", "tvdelete 11"}));
    Add(t, TVI_ROOT, "d", 4);
    p.Heard();
    EXPECT_TRUE(TreeView_DeleteAllItems(t));
    // The selection is cleared before anything is deleted. Then the remaining roots go in order, a
    // (1) and then d (4).
    EXPECT_EQ(p.Heard(), (Lines{"selchanging 0 1->0", "selchanged 0 1->0", "tvdelete 1", "tvdelete 4"}));
    EXPECT_EQ(TreeView_GetSelection(t), nullptr);
    EXPECT_EQ(TreeView_GetCount(t), 0u);
}

TEST(TreeView, ClicksButtonsAndKeys) {
    TestMachine m;
    Parent p(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    HWND t = p.control;
    HTREEITEM root = Add(t, TVI_ROOT, "root", 1);
    HTREEITEM child = Add(t, root, "child", 2);
    SetFocus(t);
    p.Heard();
    RECT r{};
    // TVM_GETITEMRECT reads the item handle from the start of the RECT. With TRUE it returns only
    // the text's rectangle.
    std::memcpy(&r, &root, sizeof root);
    ASSERT_TRUE(SendMessageA(t, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
    // A press on the button expands the root (action 2) without selecting it, then NM_CLICK
    // follows.
    p.Click(r.left - 5, (r.top + r.bottom) / 2);  // the button
    EXPECT_EQ(p.Heard(), (Lines{"expanding 2 1", "expanded 2 1", "click"}));
    std::memcpy(&r, &child, sizeof child);
    ASSERT_TRUE(SendMessageA(t, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
    p.Click(r.left + 2, (r.top + r.bottom) / 2);
    // The mouse selection gives action 1 and comes from no selection.
    EXPECT_EQ(p.Heard(), (Lines{"selchanging 1 0->2", "selchanged 1 0->2", "click"}));
    p.Send(WM_KEYDOWN, VK_UP);
    // TVN_KEYDOWN for VK_UP (38) comes first, then the selection moves up to the root with action
    // 2.
    EXPECT_EQ(p.Heard(), (Lines{"tvkey 38", "selchanging 2 2->1", "selchanged 2 2->1"}));
}
