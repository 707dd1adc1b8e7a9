/*
 * Registers the tab, list view, tree view and trackbar classes as global classes, skipping any
 * name GetClassInfoA already finds, so a later call leaves existing registrations alone.
 */
#include "comctl32/classes.h"

#include "comctl32/listview/listview.h"
#include "comctl32/tab/tab.h"
#include "comctl32/trackbar/trackbar.h"
#include "comctl32/treeview/treeview.h"

namespace vyx::comctl32 {

void RegisterControlClasses() {
    struct Kind {
        const char* name;
        WNDPROC proc;
    } kinds[] = {{WC_TABCONTROLA, TabProc}, {WC_LISTVIEWA, ListViewProc}, {WC_TREEVIEWA, TreeViewProc},
                     {TRACKBAR_CLASSA, TrackbarProc}};
    for (const Kind& k : kinds) {
        WNDCLASSA existing;
        if (GetClassInfoA(nullptr, k.name, &existing)) continue;
        WNDCLASSA wc{};
        // CS_GLOBALCLASS lets any module of the process create these controls.
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = k.proc;
        wc.cbWndExtra = sizeof(LONG_PTR);  // the control's state
        wc.lpszClassName = k.name;
        RegisterClassA(&wc);
    }
}

}  // namespace vyx::comctl32
