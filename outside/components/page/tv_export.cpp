// vyxupage.dll also shows the TV page alone: on the NT family there is no
// adapter property sheet to host it, and Telestart calls this instead.
#include "page_components.h"
#include "tv_page.h"

DLLEXPORT int WINAPI TVDoModal(HWND owner, LPCSTR deviceName, DWORD) {
    return int(vyx::tvpage::ShowTvPageModal(vyx::components::PageModuleInstance(), owner,
                                             deviceName));
}
