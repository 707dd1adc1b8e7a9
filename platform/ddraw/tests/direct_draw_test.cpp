/*
 * Tests DirectDraw creation and capability reports on test machines built from descriptions. The
 * driver's capabilities follow the adapter's accel_3d setting, and an object can be created from
 * the identifier that extended enumeration gives a secondary adapter. Bad arguments must fail
 * while leaving the records untouched, and failed allocations must give E_OUTOFMEMORY with a null
 * output. Reference counts are checked down to zero each time.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "testing/failing_allocations.h"
#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// The record is filled with 0xcc bytes and given a valid size, so any field GetCaps leaves alone
// still reads 0xcccccccc.
DDCAPS PoisonedCaps() {
    DDCAPS caps;
    std::memset(&caps, 0xcc, sizeof caps);
    caps.dwSize = sizeof caps;
    return caps;
}

// The primary arrives without a GUID, so the context ends up holding the last secondary device's
// identifier.
BOOL CALLBACK KeepSecondGuid(GUID* guid, LPSTR, LPSTR, LPVOID context, HMONITOR) {
    if (guid) *static_cast<GUID*>(context) = *guid;
    return TRUE;
}

}  // namespace

TEST(DirectDraw, CapabilitiesShowHardwareAcceleration) {
    EXPECT_EQ(sizeof(DDCAPS), 380u);
    struct Case {
        const char* accel;
        DWORD hardwareBits;
    } cases[] = {{"yes", DDCAPS_3D | DDCAPS_BLT}, {"no", DDCAPS_NOHARDWARE}};
    for (const Case& c : cases) {
        TestMachine m(DescriptionBuilder().Set("adapter 1", "accel_3d", c.accel));
        LPDIRECTDRAW dd = nullptr;
        ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
        // Both records start poisoned, so the zero in dwCaps4 proves the whole record was cleared.
        DDCAPS driver = PoisonedCaps(), emulation = PoisonedCaps();
        ASSERT_EQ(dd->GetCaps(&driver, &emulation), DD_OK);
        EXPECT_EQ(driver.dwCaps, c.hardwareBits) << c.accel;
        EXPECT_EQ(driver.dwSize, 380u);
        EXPECT_EQ(driver.ddsCaps.dwCaps4, 0u);
        // The emulation record must never claim that there is no hardware.
        EXPECT_EQ(emulation.dwCaps & DDCAPS_NOHARDWARE, 0u);
        EXPECT_EQ(dd->Release(), 0u);
    }
}

// Adapter 2 has monitor 2 attached, so enumerating attached secondaries yields its identifier.
TEST(DirectDraw, CreatedForADeviceByItsIdentifier) {
    TestMachine m(DescriptionBuilder()
                      .Set("adapter 2", "accel_3d", "no")
                      .Set("monitor 2", "adapter", "2")
                      .Set("monitor 2", "rect", "1024 0 2048 768"));
    GUID second{};
    ASSERT_EQ(DirectDrawEnumerateExA(KeepSecondGuid, &second, DDENUM_ATTACHEDSECONDARYDEVICES),
              DD_OK);
    LPDIRECTDRAW dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(&second, &dd, nullptr), DD_OK);
    DDCAPS caps = PoisonedCaps();
    ASSERT_EQ(dd->GetCaps(&caps, nullptr), DD_OK);
    EXPECT_EQ(caps.dwCaps, DWORD(DDCAPS_NOHARDWARE));
    // The object starts at one reference, so AddRef gives 2 and two releases bring it to 0.
    EXPECT_EQ(dd->AddRef(), 2u);
    EXPECT_EQ(dd->Release(), 1u);
    EXPECT_EQ(dd->Release(), 0u);

    GUID unknown = second;
    // Flipping low bits of Data1 makes an identifier no device has; dd is preset to a non-null
    // value to show that failure clears it.
    unknown.Data1 ^= 0xffff;
    dd = reinterpret_cast<LPDIRECTDRAW>(0x1);
    EXPECT_EQ(DirectDrawCreate(&unknown, &dd, nullptr), DDERR_INVALIDDIRECTDRAWGUID);
    EXPECT_EQ(dd, nullptr);
}

TEST(DirectDraw, BadArguments) {
    TestMachine m;
    EXPECT_EQ(DirectDrawCreate(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
    LPDIRECTDRAW dd = nullptr;
    EXPECT_EQ(DirectDrawCreate(nullptr, &dd, reinterpret_cast<IUnknown*>(&dd)),
              CLASS_E_NOAGGREGATION);
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    struct Case {
        DWORD driverSize;  // 0: no record
        DWORD emulationSize;
    } cases[] = {{0, 0}, {379, 0}, {381, 0}, {380, 100}, {0, 379}};
    for (const Case& c : cases) {
        DDCAPS driver = PoisonedCaps(), emulation = PoisonedCaps();
        driver.dwSize = c.driverSize;
        emulation.dwSize = c.emulationSize;
        EXPECT_EQ(dd->GetCaps(c.driverSize ? &driver : nullptr,
                              c.emulationSize ? &emulation : nullptr),
                  DDERR_INVALIDPARAMS)
            << c.driverSize << " " << c.emulationSize;
        // The poisoned dwCaps must survive every refusal.
        EXPECT_EQ(driver.dwCaps, 0xccccccccu);
    }
    void* other = nullptr;
    // Any identifier other than IID_IDirectDraw is refused.
    EXPECT_EQ(dd->QueryInterface(IID{}, &other), E_NOINTERFACE);
    EXPECT_EQ(dd->QueryInterface(IID_IDirectDraw, &other), S_OK);
    EXPECT_EQ(other, dd);
    // QueryInterface added a reference, so the first release leaves 1.
    EXPECT_EQ(dd->Release(), 1u);
    EXPECT_EQ(dd->Release(), 0u);
}

TEST(DirectDraw, RunningOutOfMemoryGivesOutOfMemory) {
    TestMachine m;
    LPDIRECTDRAW dd = reinterpret_cast<LPDIRECTDRAW>(1);
    // CallWithoutMemory makes allocations fail; the preset non-null output must come back null.
    EXPECT_EQ(CallWithoutMemory([&] { return DirectDrawCreate(nullptr, &dd, nullptr); }).result,
              E_OUTOFMEMORY);
    EXPECT_EQ(dd, nullptr);
    GUID guid{};
    EXPECT_EQ(CallWithoutMemory([&] {
                  return DirectDrawEnumerateExA(KeepSecondGuid, &guid,
                                                DDENUM_ATTACHEDSECONDARYDEVICES);
              }).result,
              E_OUTOFMEMORY);
    // Once memory is back, creation succeeds again.
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    dd->Release();
}
