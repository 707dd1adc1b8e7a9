// ExtEscape: routed to the display driver of the adapter that owns the
// device context.
#include "adapter_facts.h"
#include "dc_table.h"
#include "display_driver.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

namespace {

// The driver an adapter gets without the maker's: it knows no private escape.
int StandardDriverEscape() { return 0; }

}  // namespace

int WINAPI ExtEscape(HDC dc, int escape, int inSize, LPCSTR in, int outSize, LPSTR out) try {
    vyx::gdi32::DeviceContext context;
    if (!vyx::gdi32::FindDeviceContext(dc, context)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    if (inSize < 0 || outSize < 0 || (inSize > 0 && !in) || (outSize > 0 && !out)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    auto facts = vyx::gdi32::FactsForAdapter(context.adapter);
    if (!facts || !facts->makerDriver) return StandardDriverEscape();
    vyx::gdi32::DrvEscapeProc* driver = vyx::gdi32::DisplayDriverEntry();
    if (!driver) return StandardDriverEscape();
    return driver(context.adapter, escape, inSize, in, outSize, out);
} catch (...) {
    return vyx::kernel32::Failed(-1);
}
