#include "comctl32/classes.h"

#include "comctl32/tab/tab.h"

namespace vyx::comctl32 {

void RegisterControlClasses() {
    struct Kind {
        const char* name;
        WNDPROC proc;
    } kinds[] = {{WC_TABCONTROLA, TabProc}};
    for (const Kind& k : kinds) {
        WNDCLASSA existing;
        if (GetClassInfoA(nullptr, k.name, &existing)) continue;
        WNDCLASSA wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = k.proc;
        wc.cbWndExtra = sizeof(LONG_PTR);  // the control's state
        wc.lpszClassName = k.name;
        RegisterClassA(&wc);
    }
}

}  // namespace vyx::comctl32
