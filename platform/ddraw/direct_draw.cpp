// DirectDraw objects: creation for a device and the driver's capabilities.
#include <atomic>
#include <cstring>

#include "devices.h"
#include "gdi32/adapter_facts.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

// GetCaps compares dwSize with this size exactly, so the record must keep it.
static_assert(sizeof(DDCAPS) == 380, "the capability record keeps the platform's size");

// QueryInterface answers this identifier alone.
const IID IID_IDirectDraw = {0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

namespace {

// The emulation layer reports blitting only, never DDCAPS_NOHARDWARE.
constexpr DWORD kHelCaps = DDCAPS_BLT;

// Each object is bound to one adapter index, and it starts with one reference, which belongs to
// the creator.
class DirectDraw final : public IDirectDraw {
public:
    explicit DirectDraw(int adapter) : adapter_(adapter) {}

    // The output is cleared before the identifier is compared, so a refusal leaves null; success
    // adds a reference that the caller must release.
    HRESULT STDMETHODCALLTYPE QueryInterface(const IID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (std::memcmp(&iid, &IID_IDirectDraw, sizeof iid) != 0) return E_NOINTERFACE;
        AddRef();
        *out = static_cast<IDirectDraw*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    // The count is returned after decrementing; at zero the object is gone and must not be
    // touched.
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // Only the latest record size is accepted; the suite asks with it. A
    // method is an entry point like an export: it fails, never throws.
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driverCaps, LPDDCAPS emulationCaps) override try {
        // Every check runs before anything is written, so a refused call leaves both records as
        // they were. At least one record is needed, and each given record must carry the exact
        // size.
        if ((!driverCaps && !emulationCaps) || (driverCaps && driverCaps->dwSize != sizeof(DDCAPS)) ||
            (emulationCaps && emulationCaps->dwSize != sizeof(DDCAPS)))
            return DDERR_INVALIDPARAMS;
        // When no facts exist for the adapter, the driver reports DDCAPS_NOHARDWARE.
        auto facts = vyx::gdi32::FactsForAdapter(adapter_);
        if (driverCaps) {
            Clear(driverCaps);
            driverCaps->dwCaps = facts && facts->accel3d ? DDCAPS_3D | DDCAPS_BLT
                                                         : DDCAPS_NOHARDWARE;
        }
        if (emulationCaps) {
            Clear(emulationCaps);
            emulationCaps->dwCaps = kHelCaps;
        }
        return DD_OK;
    } catch (...) {
        return vyx::kernel32::FailedWithHresult();
    }

private:
    // Every field is zeroed before the size is restored, so nothing the caller left in the record
    // survives.
    static void Clear(LPDDCAPS caps) {
        std::memset(caps, 0, sizeof *caps);
        caps->dwSize = sizeof *caps;
    }

    int adapter_;
    std::atomic<ULONG> references_{1};
};

}  // namespace

// A null GUID picks the primary device, any other GUID must equal a device's identifier. The
// output is cleared first, so every failure after that check leaves null, including allocation
// failure turned into an HRESULT.
HRESULT WINAPI DirectDrawCreate(GUID* guid, LPDIRECTDRAW* out, IUnknown* outer) try {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    for (const vyx::ddraw::DirectDrawDevice& dev : vyx::ddraw::DirectDrawDevices()) {
        bool match = guid ? std::memcmp(guid, &dev.guid, sizeof *guid) == 0 : dev.primary;
        if (!match) continue;
        *out = new DirectDraw(dev.adapter);
        return DD_OK;
    }
    return DDERR_INVALIDDIRECTDRAWGUID;
} catch (...) {
    return vyx::kernel32::FailedWithHresult();
}
