// ddraw: DirectDraw objects, driver enumeration and driver capabilities.
#pragma once

#include "errors.h"
#include "types.h"

// Declares the DirectDraw entry points a program uses to list display drivers, create a DirectDraw
// object for one and read its capability records. DirectDrawEnumerateA and DirectDrawEnumerateExA
// call back with a driver's guid, description and name. That guid, or null for the primary
// display, goes to DirectDrawCreate, which yields an IDirectDraw. The object's GetCaps fills
// DDCAPS records for the driver and for emulation. On the object, only COM reference counting,
// interface queries and GetCaps are declared.
struct IUnknown;

#define DD_OK S_OK
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_INVALIDOBJECT ((HRESULT)0x88760082L)
#define DDERR_INVALIDDIRECTDRAWGUID ((HRESULT)0x88760231L)
#define DDERR_NODIRECTDRAWHW ((HRESULT)0x88760255L)
// The COM code for refusing aggregation, which is what a non-null `outer` argument to
// DirectDrawCreate asks for.
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)

#define DDCAPS_3D 0x00000001L
#define DDCAPS_BLT 0x00000040L
#define DDCAPS_NOHARDWARE 0x02000000L

// Flags of DirectDrawEnumerateExA that add these kinds of device to the ones it lists by default.
#define DDENUM_ATTACHEDSECONDARYDEVICES 0x00000001L
#define DDENUM_DETACHEDSECONDARYDEVICES 0x00000002L
#define DDENUM_NONDISPLAYDEVICES 0x00000004L

typedef struct _DDSCAPS2 {
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
} DDSCAPS2;

// The driver capability record in its latest (380-byte) form.
typedef struct _DDCAPS {
    // The caller sets this to sizeof(DDCAPS) before GetCaps, so the callee knows which form of the
    // record it is filling.
    DWORD dwSize;
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCKeyCaps;
    DWORD dwFXCaps;
    DWORD dwFXAlphaCaps;
    DWORD dwPalCaps;
    DWORD dwSVCaps;
    DWORD dwAlphaBltConstBitDepths;
    DWORD dwAlphaBltPixelBitDepths;
    DWORD dwAlphaBltSurfaceBitDepths;
    DWORD dwAlphaOverlayConstBitDepths;
    DWORD dwAlphaOverlayPixelBitDepths;
    DWORD dwAlphaOverlaySurfaceBitDepths;
    DWORD dwZBufferBitDepths;
    DWORD dwVidMemTotal;
    DWORD dwVidMemFree;
    DWORD dwMaxVisibleOverlays;
    DWORD dwCurrVisibleOverlays;
    DWORD dwNumFourCCCodes;
    DWORD dwAlignBoundarySrc;
    DWORD dwAlignSizeSrc;
    DWORD dwAlignBoundaryDest;
    DWORD dwAlignSizeDest;
    DWORD dwAlignStrideAlign;
    // Eight 32-bit words give 256 bits, one for each ternary raster operation.
    DWORD dwRops[8];
    DWORD ddsOldCaps;
    DWORD dwMinOverlayStretch;
    DWORD dwMaxOverlayStretch;
    DWORD dwMinLiveVideoStretch;
    DWORD dwMaxLiveVideoStretch;
    DWORD dwMinHwCodecStretch;
    DWORD dwMaxHwCodecStretch;
    DWORD dwReserved1;
    DWORD dwReserved2;
    DWORD dwReserved3;
    DWORD dwSVBCaps;
    DWORD dwSVBCKeyCaps;
    DWORD dwSVBFXCaps;
    DWORD dwSVBRops[8];
    DWORD dwVSBCaps;
    DWORD dwVSBCKeyCaps;
    DWORD dwVSBFXCaps;
    DWORD dwVSBRops[8];
    DWORD dwSSBCaps;
    DWORD dwSSBCKeyCaps;
    DWORD dwSSBFXCaps;
    DWORD dwSSBRops[8];
    DWORD dwMaxVideoPorts;
    DWORD dwCurrVideoPorts;
    DWORD dwSVBCaps2;
    DWORD dwNLVBCaps;
    DWORD dwNLVBCaps2;
    DWORD dwNLVBCKeyCaps;
    DWORD dwNLVBFXCaps;
    DWORD dwNLVBRops[8];
    DDSCAPS2 ddsCaps;
} DDCAPS, *LPDDCAPS;

// The parts of the DirectDraw object that programs call.
struct IDirectDraw {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(const IID& iid, void** out) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driverCaps, LPDDCAPS emulationCaps) = 0;

protected:
    // Protected and non-virtual, so the object cannot be deleted through this pointer; its use
    // ends with Release.
    ~IDirectDraw() = default;
};
typedef IDirectDraw* LPDIRECTDRAW;

extern "C" const IID IID_IDirectDraw;

// Return TRUE to go on to the next driver or FALSE to stop; guid is null for the primary display
// driver.
typedef BOOL(CALLBACK* LPDDENUMCALLBACKA)(GUID* guid, LPSTR description, LPSTR driverName,
                                          LPVOID context);
typedef BOOL(CALLBACK* LPDDENUMCALLBACKEXA)(GUID* guid, LPSTR description, LPSTR driverName,
                                            LPVOID context, HMONITOR monitor);

// A null guid names the primary display device.
VYXAPI HRESULT WINAPI DirectDrawCreate(GUID* guid, LPDIRECTDRAW* out, IUnknown* outer);
VYXAPI HRESULT WINAPI DirectDrawEnumerateA(LPDDENUMCALLBACKA callback, LPVOID context);
VYXAPI HRESULT WINAPI DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA callback, LPVOID context,
                                             DWORD flags);
