#include "controls.h"
#include "user32/dialogs/dialog_internal.h"

namespace vyx::user32 {

void RegisterControlClasses() {
    struct Kind {
        const char* name;
        WNDPROC proc;
        int extra;  // pointer-wide slots the control keeps its state in
    } kinds[] = {{"Button", controls::ButtonProc, 16},
                 {"Static", controls::StaticProc, 16},
                 {"Edit", controls::EditProc, 32}};
    for (const Kind& k : kinds) {
        WNDCLASSA existing;
        if (GetClassInfoA(nullptr, k.name, &existing)) continue;
        WNDCLASSA wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_PARENTDC;
        wc.lpfnWndProc = k.proc;
        wc.cbWndExtra = k.extra;
        wc.lpszClassName = k.name;
        RegisterClassA(&wc);
    }
}

}  // namespace vyx::user32
