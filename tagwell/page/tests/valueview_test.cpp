// The view of a tag's values: which nodes become tree items with which
// icon, what the list shows for a group, the hidden hot-key items, and a
// refill that reports no selection for the items it deletes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "paths.h"
#include "testing/screen.h"
#include "testing/test_machine.h"
#include "valueview.h"

using namespace vyx::testing;

namespace {

// Nodes owned by the test, linked as the store links them.
class Trees {
public:
    SettingNode* Node(const char* name, const char* valueText = "") {
        nodes_.push_back(std::make_unique<SettingNode>());
        SettingNode* node = nodes_.back().get();
        SettingNode::SetText(node->itemName, name);
        SettingNode::SetText(node->valueText, valueText);
        return node;
    }
    // Hangs children below parent, in order.
    SettingNode* Below(SettingNode* parent, std::vector<SettingNode*> children) {
        for (size_t i = 0; i < children.size(); ++i)
            (i == 0 ? parent->firstChild : children[i - 1]->nextSibling) = children[i];
        return parent;
    }

private:
    std::vector<std::unique_ptr<SettingNode>> nodes_;
};

struct Item {
    std::string path;  // names from the top, joined by '\'
    int image;
};

void Collect(HWND tree, HTREEITEM item, const std::string& prefix, std::vector<Item>& out) {
    for (; item; item = TreeView_GetNextItem(tree, item, TVGN_NEXT)) {
        char text[128] = "";
        TVITEMA info{};
        info.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_HANDLE;
        info.hItem = item;
        info.pszText = text;
        info.cchTextMax = sizeof text;
        TreeView_GetItem(tree, &info);
        std::string path = prefix.empty() ? text : prefix + "\\" + text;
        out.push_back({path, info.iImage});
        Collect(tree, TreeView_GetNextItem(tree, item, TVGN_CHILD), path, out);
    }
}

std::vector<Item> TreeItems(CTreeFrame& frame) {
    std::vector<Item> items;
    HWND tree = frame.TreePane()->Handle();
    Collect(tree, TreeView_GetRoot(tree), "", items);
    return items;
}

std::vector<std::string> ListRows(CTreeFrame& frame) {
    std::vector<std::string> rows;
    CMyListView* list = frame.ListPane();
    for (int i = 0; i < list->ItemCount(); ++i)
        rows.push_back(list->ItemText(i, 0) + "=" + list->ItemText(i, 1));
    return rows;
}

class ViewTest : public ::testing::Test {
protected:
    ViewTest() {
        InitStatusPaths("");
        InitCommonControls();
        parent_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr,
                                  nullptr, nullptr, nullptr);
        frame_ = CTreeFrame::Create(parent_, RECT{0, 0, 480, 200});
        CTreeFrame::Register(frame_);
    }
    ~ViewTest() override { DestroyWindow(parent_); }

    // Display: a mode group and a hidden hot-key group; 3D: nothing;
    // gamma: a group with a hot-key item among its values.
    ComponentRoots Sample() {
        SettingNode* mode = t.Below(t.Node("Display mode"),
                                    {t.Node("Resolution", "800 x 600"), t.Node("Colours", "16 bit")});
        SettingNode* keys = t.Below(t.Node("Define hotkey group"), {t.Node("Key", "A")});
        SettingNode* display = t.Below(t.Node("Display"), {t.Node("Refresh", "75 Hz"), mode, keys});
        SettingNode* red = t.Below(t.Node("Red"), {t.Node("Level", "1.2"),
                                                   t.Node("Define hotkey", "B")});
        SettingNode* gamma = t.Below(t.Node("Gamma"), {red});
        return {display, t.Node("3D"), gamma, nullptr};
    }

    TestMachine m_;
    Trees t;
    HWND parent_ = nullptr;
    CTreeFrame* frame_ = nullptr;
};

}  // namespace

TEST_F(ViewTest, TreeHoldsGroupsWithRootIconsAndListHoldsLeaves) {
    ASSERT_NE(frame_, nullptr);
    ComponentRoots roots = Sample();
    EXPECT_EQ(frame_->ShowComponentTrees(&roots), 1);
    std::vector<Item> items = TreeItems(*frame_);
    std::vector<std::string> paths;
    for (const Item& item : items) paths.push_back(item.path);
    // No item for the empty 3D root, the hot-key group or any leaf.
    EXPECT_EQ(paths, (std::vector<std::string>{"Display", "Display\\Display mode", "Gamma",
                                               "Gamma\\Red"}));
    EXPECT_EQ(items[0].image, 0);
    EXPECT_EQ(items[1].image, 4);
    EXPECT_EQ(items[2].image, 2);  // the gamma root keeps its place in the icon list
    EXPECT_EQ(items[3].image, 4);
    EXPECT_EQ(ListRows(*frame_), (std::vector<std::string>{"Refresh=75 Hz"}));

    HWND tree = frame_->TreePane()->Handle();
    HTREEITEM gamma = TreeView_GetNextItem(tree, TreeView_GetRoot(tree), TVGN_NEXT);
    TreeView_SelectItem(tree, TreeView_GetNextItem(tree, gamma, TVGN_CHILD));
    EXPECT_EQ(ListRows(*frame_), (std::vector<std::string>{"Level=1.2"}));
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
    EXPECT_EQ(ListRows(*frame_), (std::vector<std::string>{"Refresh=75 Hz"}));
}

// Refilling deletes the selected item: that deletion shows nothing in the
// list, which keeps the first root's items.
TEST_F(ViewTest, RefillReportsNoSelectionAndNullEmptiesBoth) {
    ComponentRoots roots = Sample();
    frame_->ShowComponentTrees(&roots);
    HWND tree = frame_->TreePane()->Handle();
    TreeView_SelectItem(tree, TreeView_GetNextItem(tree, TreeView_GetRoot(tree), TVGN_NEXT));
    ComponentRoots other = Sample();
    frame_->ShowComponentTrees(&other);
    EXPECT_EQ(ListRows(*frame_), (std::vector<std::string>{"Refresh=75 Hz"}));
    EXPECT_EQ(TreeItems(*frame_).size(), 4u);

    frame_->ShowComponentTrees(nullptr);
    EXPECT_TRUE(TreeItems(*frame_).empty());
    EXPECT_TRUE(ListRows(*frame_).empty());
}

TEST_F(ViewTest, FrameLeavesTheRegistrationWithItsWindow) {
    EXPECT_EQ(CTreeFrame::Registered(), frame_);
    DestroyWindow(frame_->Handle());
    EXPECT_EQ(CTreeFrame::Registered(), nullptr);
}
