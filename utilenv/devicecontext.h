// One display adapter as seen through one display device name: the utility
// escape to its driver, the facts the driver reports, and the value store
// through which the suite keeps its persistent values.
#pragma once

#include <string>

#include "infoblock.h"
#include "win32.h"

// OsFamilyFlags bits.
constexpr DWORD OS_WIN95 = 0x01;
constexpr DWORD OS_WIN98 = 0x02;
constexpr DWORD OS_WIN9X = 0x04;
constexpr DWORD OS_NT4 = 0x10;
constexpr DWORD OS_NT5 = 0x20;
constexpr DWORD OS_NT = 0x40;

// Module types of the census; each is also its page-enable bit.
constexpr unsigned MODULE_DISPLAY_PAGE = 0x001;
constexpr unsigned MODULE_TV_PAGE = 0x002;
constexpr unsigned MODULE_VIDEO_PAGE = 0x004;
constexpr unsigned MODULE_GAMMA_PAGE = 0x008;
constexpr unsigned MODULE_PANEL_PAGE = 0x010;
constexpr unsigned MODULE_3D_PAGE = 0x020;
constexpr unsigned MODULE_INFO_PAGE = 0x040;
constexpr unsigned MODULE_SETTING_MANAGER = 0x080;
constexpr unsigned MODULE_HUD = 0x100;
constexpr unsigned MODULE_HOTKEYS = 0x200;
constexpr unsigned MODULE_ZOOM = 0x400;

// The driver's private escape and the subfunctions this suite sends.
constexpr int UTILITY_ESCAPE = 0x6307;
constexpr DWORD UTIL_ADAPTER_INFO = 0;
constexpr DWORD UTIL_OUTPUT_PAIR = 5;
constexpr DWORD UTIL_PATH_STATE = 9;   // also the value channel of newer drivers
constexpr DWORD UTIL_VALUE_CHANNEL_OLD = 10;
constexpr DWORD UTIL_PATH_STATE_9X = 12;
constexpr DWORD UTIL_PATH_FLAGS = 14;
constexpr DWORD UTIL_ZOOM_SUPPORT = 19;

// Driver value channel packets: both directions are this many bytes.
constexpr int kValuePacketSize = 512;
// Drivers from this interface version on take the value channel as 9.
constexpr DWORD kValueChannelNewVersion = 0x20000001;

// The OsFamilyFlags of the running system.
DWORD GetOsFamilyFlags();

class DriverEscapeChannel {
public:
    DriverEscapeChannel() = default;
    virtual ~DriverEscapeChannel() = default;

    const std::string& DeviceName() const { return m_deviceName; }
    DWORD DriverVersion() const { return m_driverVersion; }
    DWORD PciId() const { return m_pciId; }

    // The escape's result: > 0 answered, 0 unknown escape (or no device
    // name), < 0 error. The output buffer is the caller's to clear.
    int SendEscape(const void* input, int inputSize, void* output, int outputSize) const;

    // The code actually sent for a subfunction on this adapter.
    DWORD RemapSubfunction(DWORD code) const;

    int QueryAdapterInfo(BYTE* block, int blockSize) const;
    // Both values are 0 unless the driver answers exactly 1.
    int QueryOutputPair(DWORD argument, WORD& first, WORD& second) const;
    // Subfunctions 9 and 12: the state word is set when the result is not 0.
    int QueryPathState(DWORD& state) const;
    int QueryPathState9x(DWORD& state) const;
    // The path flags are set when the result is positive.
    int QueryPathFlags(DWORD& flags) const;
    // The reply word itself, not the escape result.
    DWORD QueryZoomSupport() const;

    // Driver value channel. Get: capacity in, value length out (at most the
    // capacity); the bytes are copied only on a positive result.
    int SetDriverValue(const char* name, const void* data, DWORD size) const;
    int GetDriverValue(const char* name, void* data, DWORD& size) const;

protected:
    std::string m_deviceName;
    DWORD m_driverVersion = 0;
    DWORD m_pciId = 0;
};

class DisplayDeviceContext : public DriverEscapeChannel {
public:
    DisplayDeviceContext() = default;
    ~DisplayDeviceContext() override = default;

    // 1 when the driver answered the adapter information request.
    int Open(const char* deviceName);

    DWORD OsFamilyFlags() const { return m_osFamilyFlags; }
    const std::string& DriverKey() const { return m_info.driverKey; }
    const std::string& HardwareKey() const { return m_info.hardwareKey; }
    const std::string& DriverDeviceName() const { return m_info.driverDeviceName; }
    DWORD OutputCode() const { return m_info.outputCode; }
    DWORD SecondOutputCode() const { return m_info.secondOutputCode; }
    DWORD DeviceTypeCode() const { return m_info.deviceTypeCode; }
    WORD InfoFlagA() const { return m_info.trailer.InfoFlagA; }
    BYTE InfoSubtype() const { return m_info.trailer.InfoSubtype; }
    WORD InfoFlagB() const { return m_info.trailer.InfoFlagB; }
    const AdapterInfo& Info() const { return m_info; }

    // 0..3, from whichever path query this driver answers; 2 when none.
    DWORD QueryPathMode() const;

    // Value store. A null sub-key on the NT family goes to the driver value
    // channel; everything else to the registry below root (null: local
    // machine). Keys are never created.
    int ReadValueString(const char* name, std::string& value, const char* subKey = nullptr,
                        HKEY root = nullptr) const;
    int ReadValueString(const char* name, char* buffer, DWORD bufferSize,
                        const char* subKey = nullptr, HKEY root = nullptr) const;
    int ReadValueDword(const char* name, DWORD& value, const char* subKey = nullptr,
                       HKEY root = nullptr) const;
    int ReadValueBinary(const char* name, BYTE* data, DWORD& size, const char* subKey = nullptr,
                        HKEY root = nullptr) const;
    int WriteValueString(const char* name, const char* text, const char* subKey = nullptr,
                         HKEY root = nullptr) const;
    int WriteValueDword(const char* name, DWORD value, const char* subKey = nullptr,
                        HKEY root = nullptr) const;
    int WriteValueBinary(const char* name, const BYTE* data, DWORD size,
                         const char* subKey = nullptr, HKEY root = nullptr) const;

    // Availability of one utility module on this adapter (0: not available).
    int ModuleCensus(unsigned moduleType) const;

    // Availability rules of the census; each answers 0 or 1.
    int TvPageRule() const;
    int VideoPageRule() const;
    int GammaPageRule() const;
    int HardwareAccelRule() const;
    int Page3dRule() const;
    int HudRule(const std::string& directory, const char* chipTag) const;
    int HotKeyRule(DWORD pageEnable, const std::string& utilityDirectory) const;

private:
    bool UsesDriverChannel(const char* subKey) const;
    int ReadRawString(const char* name, BYTE* data, DWORD& size, const char* subKey,
                      HKEY root) const;
    int ReadUtilityValues(DWORD& pageEnable, std::string& utilityDirectory) const;
    int Read3dPageValue(DWORD& value) const;
    int DirectDrawHasHardware() const;

    AdapterInfo m_info;
    DWORD m_osFamilyFlags = 0;
};
