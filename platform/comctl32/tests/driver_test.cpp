/*
 * Runs a dialog built from an in-memory template holding a list view, a tree view and an OK
 * button, while the UI driver plays queued steps against it. Template lays out the controls, and
 * PickProc fills them on WM_INITDIALOG and appends a line to g_heard for each list selection, tree
 * selection change and tree expansion. The test then checks g_heard and the steps that
 * ui::ReadSteps reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comctl32/classes.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"
#include "win32.h"

namespace ui = vyx::user32::ui;
using vyx::testing::TestMachine;

namespace {

constexpr WORD kList = 100, kTree = 101;

// A dialog template in memory with a list view, a tree view and OK.
std::vector<WORD> Template() {
    // The vector counts WORDs, so the fixed header takes sizeof(DLGTEMPLATE)/2 entries; t is used
    // only before the next push_back, which may reallocate the storage.
    std::vector<WORD> w(sizeof(DLGTEMPLATE) / 2);
    auto* t = reinterpret_cast<DLGTEMPLATE*>(w.data());
    t->style = WS_POPUP | WS_CAPTION;
    // Must equal the three entries of items below, or the dialog reads past the last item.
    t->cdit = 3;
    t->cx = 200;
    t->cy = 120;
    for (WORD v : std::initializer_list<WORD>{0, 0, 'P', 'i', 'c', 'k', 0}) w.push_back(v);  // no menu, class; caption
    struct Item {
        const char* cls;
        WORD id;
        DWORD style;
        short y;
    } items[] = {{WC_LISTVIEWA, kList, LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER, 4},
                 {WC_TREEVIEWA, kTree, TVS_HASBUTTONS | TVS_LINESATROOT, 50},
                 {"Button", IDOK, BS_DEFPUSHBUTTON, 100}};
    for (const Item& i : items) {
        // Each item must start on a four-byte boundary; an even WORD count puts the offset on one,
        // so a zero WORD is added when the count is odd.
        if (w.size() % 2) w.push_back(0);
        size_t at = w.size();
        w.resize(at + sizeof(DLGITEMTEMPLATE) / 2);
        auto* d = reinterpret_cast<DLGITEMTEMPLATE*>(w.data() + at);
        d->style = i.style | WS_CHILD | WS_VISIBLE;
        d->x = 4;
        d->y = i.y;
        d->cx = 150;
        d->cy = 40;
        d->id = i.id;
        // Class names are widened one char per WORD, which holds for these ASCII names.
        for (const char* c = i.cls; *c; ++c) w.push_back(static_cast<WORD>(*c));
        for (WORD v : {0, 0, 0}) w.push_back(v);  // class end, no text, no data
    }
    return w;
}

// Filled by PickProc in arrival order and cleared at the start of the test, so an earlier run
// leaves nothing behind.
std::vector<std::string> g_heard;

INT_PTR CALLBACK PickProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        HWND list = GetDlgItem(dialog, kList), tree = GetDlgItem(dialog, kTree);
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        column.cx = 140;
        ListView_InsertColumn(list, 0, &column);
        for (const char* text : {"alpha", "beta", "gamma"}) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            // An index past the end appends, so alpha, beta and gamma end up as rows 0, 1 and 2.
            item.iItem = 100;
            item.pszText = const_cast<char*>(text);
            ListView_InsertItem(list, &item);
        }
        TVINSERTSTRUCTA insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>("Display");
        // The returned handle becomes the parent of the next insert, so Refresh is a child of
        // Display and stays hidden until Display is expanded.
        insert.hParent = TreeView_InsertItem(tree, &insert);
        insert.item.pszText = const_cast<char*>("Refresh");
        TreeView_InsertItem(tree, &insert);
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const auto& h = *reinterpret_cast<const NMHDR*>(lParam);
        const auto& lv = reinterpret_cast<const NMLISTVIEW&>(h);
        // Only changes that set LVIS_SELECTED are kept, so a row losing its selection writes
        // nothing; picking BETA gives "row 1".
        if (h.code == LVN_ITEMCHANGED && (lv.uNewState & LVIS_SELECTED)) g_heard.push_back("row " + std::to_string(lv.iItem));
        // action is the TVC_ cause of the change; the test expects 1, TVC_BYMOUSE, as for a
        // person's click.
        if (h.code == TVN_SELCHANGEDA) g_heard.push_back("tree " + std::to_string(reinterpret_cast<const NMTREEVIEWA&>(h).action));
        if (h.code == TVN_ITEMEXPANDEDA) g_heard.push_back("expanded");
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) EndDialog(dialog, IDOK);
    return FALSE;
}

}  // namespace

TEST(Driver, SelectsListRowsAndTreeItemsAsAPerson) {
    TestMachine m;
    InitCommonControls();
    g_heard.clear();
    std::string error;
    // The steps are queued before the dialog exists and played while it runs: BETA matches beta
    // despite the case, the tree path goes Display then Refresh, delta matches no row, and click 1
    // presses OK. Backslashes are doubled twice in the literal, once for C++ and once for the
    // step's own quoting.
    ASSERT_TRUE(ui::AddSteps("select 100 \"BETA\"\nselect 101 \"display\\\\refresh\"\nselect 100 \"delta\"\nclick 1", error)) << error;
    std::vector<WORD> t = Template();
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(t.data()), nullptr, PickProc, 0), IDOK);
    // The tree's parent is expanded on the way, as a person would open it.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"row 1", "expanded", "tree 1"}));
    std::vector<ui::Shown> steps = ui::ReadSteps();
    ASSERT_EQ(steps.size(), 4u);
    // The recorded text keeps the step as written, escapes included.
    EXPECT_EQ(steps[1].text, "select 101 \"display\\\\refresh\"");
    EXPECT_EQ(steps[2].result, 0);  // no row "delta"
    // Each step is recorded with the caption of the dialog it was played in.
    EXPECT_EQ(steps[3].caption, "Pick");
}
