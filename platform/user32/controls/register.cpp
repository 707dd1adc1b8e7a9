#include "controls.h"
#include "user32/dialogs/dialog_internal.h"

namespace vyx::user32 {

void AddControlClasses(std::vector<WindowClass>& classes) {
    struct Kind {
        const char* name;
        ATOM atom;  // the platform's own atoms for its controls
        WNDPROC proc;
        int extra;  // pointer-wide slots the control keeps its state in
    } kinds[] = {{"Button", 0x80, controls::ButtonProc, 16},
                 {"Edit", 0x81, controls::EditProc, 48},
                 {"Static", 0x82, controls::StaticProc, 16},
                 {"ListBox", 0x83, controls::ListBoxProc, 16},
                 {"ComboBox", 0x85, controls::ComboBoxProc, 24}};
    for (const Kind& k : kinds) {
        WindowClass c;
        c.name = k.name;
        c.atom = k.atom;
        c.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_PARENTDC;
        c.proc = k.proc;
        c.windowExtra = k.extra;
        classes.push_back(std::move(c));
    }
}

}  // namespace vyx::user32
