#include "settingtree.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store_machine.h"

namespace store_test {
namespace {

using Lines = std::vector<std::string>;

SettingNode* Node(int identifier, const char* value, SettingNode* child = nullptr) {
    SettingNode* node = new SettingNode;
    node->identifier = identifier;
    if (value) SettingNode::SetText(node->value, value);
    node->firstChild = child;
    return node;
}

// The items of the data model's example: a leaf A (5, "1") and B (6) whose
// only child is the leaf C (7, "2").
SettingNode* ExampleItems() {
    SettingNode* a = Node(5, "1");
    a->nextSibling = Node(6, nullptr, Node(7, "2"));
    return a;
}

// identifier:value@keyPath, children in braces, siblings after commas.
std::string Shape(const SettingNode* node) {
    std::string text;
    for (; node; node = node->nextSibling) {
        text += std::to_string(node->identifier) + ":" + SettingNode::Text(node->value) + "@" +
                SettingNode::Text(node->keyPath);
        if (node->firstChild) text += "{" + Shape(node->firstChild) + "}";
        if (node->nextSibling) text += ",";
    }
    return text;
}

class SettingTreeTest : public ::testing::Test {
protected:
    StoreMachine m;
    std::string file = m.InProfileDirectory("tree.gam");
};

TEST_F(SettingTreeTest, ExampleTreeIsWrittenKeyForKeyAndReadBack) {
    SettingNode* items = ExampleItems();
    ASSERT_EQ(WriteSettingTree(items, 1, 1, "0", "Display", file.c_str()), 1);
    FreeSettingTree(items);
    EXPECT_EQ(m.SectionLines(file, "Display"),
              (Lines{"011C=0", "011Nx=1", "011ID=5", "011V=1", "021C=1", "021Nx=0", "021ID=6",
                     "0210022C=0", "0210022Nx=0", "0210022ID=7", "0210022V=2"}));
    SettingNode* read = new SettingNode;
    ASSERT_EQ(ReadSettingTree(read, 1, 1, "0", "Display", file.c_str()), 1);
    EXPECT_EQ(Shape(read), "5:1@011,6:@021{7:2@0210022}");
    FreeSettingTree(read);
    EXPECT_EQ(WarningsShown(), 0);
}

// Siblings are written before the children of the chain, the last parent's
// children first: the order in which the keys have always been laid out.
TEST_F(SettingTreeTest, ChainWithSeveralParentsKeepsTheKeyOrder) {
    SettingNode* chain = Node(1, nullptr, Node(11, "a"));
    chain->nextSibling = Node(2, "b");
    chain->nextSibling->nextSibling = Node(3, nullptr, Node(31, "c"));
    ASSERT_EQ(WriteSettingTree(chain, 1, 1, "0", "3D", file.c_str()), 1);
    Lines ids;
    for (const std::string& line : m.SectionLines(file, "3D"))
        if (line.find("ID=") != std::string::npos) ids.push_back(line);
    EXPECT_EQ(ids, (Lines{"011ID=1", "021ID=2", "031ID=3", "0310032ID=31", "0110012ID=11"}));
    SettingNode* read = new SettingNode;
    ReadSettingTree(read, 1, 1, "0", "3D", file.c_str());
    EXPECT_EQ(Shape(read), "1:@011{11:a@0110012},2:b@021,3:@031{31:c@0310032}");
    FreeSettingTree(read);
    FreeSettingTree(chain);
}

TEST_F(SettingTreeTest, DamagedValuesReadAsFailuresWithTheWarning) {
    struct Case {
        const char* keys;
        int result;
        const char* shape;
        int warnings;
    } cases[] = {
        // identifier -1 is written as such and reads back as a failure
        {"011C=0\r\n011Nx=0\r\n011ID=-1\r\n011V=1\r\n", 1, "0:1@011", 1},
        {"011C=0\r\n011Nx=0\r\n011ID=4\r\n011V=error\r\n", 0, "4:@011", 1},
        // a lone CR no writer could put back
        {"011C=0\r\n011Nx=0\r\n011ID=4\r\n011V=a\rb\r\n", 0, "4:@011", 1},
        {"011C=0\r\n011ID=4\r\n011V=1\r\n", 0, "0:@NULL", 1},
        // a sibling promised but missing: the partial tree ends in a fresh node
        {"011C=0\r\n011Nx=1\r\n011ID=4\r\n011V=1\r\n", 1, "4:1@011,0:@NULL", 1},
    };
    for (const Case& c : cases) {
        m.WriteText(file, std::string("[Gamma]\r\n") + c.keys);
        int before = WarningsShown();
        SettingNode* read = new SettingNode;
        EXPECT_EQ(ReadSettingTree(read, 1, 1, "0", "Gamma", file.c_str()), c.result) << c.keys;
        EXPECT_EQ(Shape(read), c.shape) << c.keys;
        EXPECT_EQ(WarningsShown() - before, c.warnings) << c.keys;
        FreeSettingTree(read);
    }
}

TEST_F(SettingTreeTest, ReaderStopsAtItsBoundsWithThePartialTree) {
    // A chain that promises a sibling after every node.
    std::string chain = "[Video]\r\n";
    for (int a = 1; a <= 30; ++a) {
        std::string k = "0" + std::to_string(a) + "1";
        chain += k + "C=0\r\n" + k + "Nx=1\r\n" + k + "ID=" + std::to_string(a) + "\r\n" + k + "V=v\r\n";
    }
    m.WriteText(file, chain);
    SettingNode* read = new SettingNode;
    int before = WarningsShown();
    EXPECT_EQ(ReadSettingTree(read, 1, 1, "0", "Video", file.c_str(), {32, 10}), 1);
    int count = 0;
    for (SettingNode* n = read; n; n = n->nextSibling) ++count;
    EXPECT_EQ(count, 10);
    EXPECT_EQ(WarningsShown() - before, 1);
    FreeSettingTree(read);

    // Every node claims a child: the tree goes down until the depth bound.
    std::string deep = "[Video]\r\n";
    std::string prefix = "0";
    for (int b = 1; b <= 40; ++b) {
        std::string k = prefix + "1" + std::to_string(b);
        deep += k + "C=1\r\n" + k + "Nx=0\r\n" + k + "ID=" + std::to_string(b) + "\r\n";
        prefix = k + "00";
    }
    m.WriteText(file, deep);
    read = new SettingNode;
    before = WarningsShown();
    EXPECT_EQ(ReadSettingTree(read, 1, 1, "0", "Video", file.c_str()), 1);
    int depth = 0;
    for (SettingNode* n = read; n; n = n->firstChild) ++depth;
    EXPECT_EQ(depth, TreeReadLimits().maxDepth);
    EXPECT_EQ(WarningsShown() - before, 1);
    FreeSettingTree(read);
}

TEST_F(SettingTreeTest, CopyTakesNamesAndLeafValuesOnly) {
    SettingNode* source = ExampleItems();
    SettingNode::SetText(source->itemName, "A");
    SettingNode::SetText(source->valueText, "one");
    SettingNode::SetText(source->nextSibling->value, "parent value");
    SettingNode::SetText(source->nextSibling->keyPath, "021");
    SettingNode* copy = new SettingNode;
    ASSERT_EQ(CopySettingTree(copy, source), 1);
    EXPECT_EQ(Shape(copy), "0:1@NULL,0:@NULL{0:2@NULL}");
    EXPECT_STREQ(copy->itemName, "A");
    EXPECT_STREQ(copy->valueText, "one");
    FreeSettingTree(copy);
    FreeSettingTree(source);
}

// Trees from damaged files may be long chains: copying and freeing them
// walks the chain without a stack frame per node.
TEST(SettingTreeChainTest, LongChainsAreCopiedAndFreedWithoutRecursion) {
    SettingNode* head = new SettingNode;
    SettingNode* tail = head;
    for (int i = 0; i < 300000; ++i) tail = tail->nextSibling = new SettingNode;
    SettingNode* copy = new SettingNode;
    EXPECT_EQ(CopySettingTree(copy, head), 1);
    EXPECT_EQ(FreeSettingTree(copy), 1);
    EXPECT_EQ(FreeSettingTree(head), 1);
}

}  // namespace
}  // namespace store_test
