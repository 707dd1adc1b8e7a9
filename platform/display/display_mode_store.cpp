// Where a changed display mode is kept: one registry value per adapter, so
// that every process of the machine sees the change and `vyxmachine export`
// shows it. One value holds the whole mode, since a value is the unit of
// consistency: a reader never sees half of a change.
//
//   HKEY_LOCAL_MACHINE\Config\0001\Display\Adapter<N>
//     "Mode" = "<width>,<height>,<bits per pixel>,<refresh rate>"
//
// A missing or malformed value stands for the described mode.
//
// Every drawing call asks for the mode, so each process keeps the modes it
// read until the machine-wide count of registry changes moves (a change made
// behind the display functions' back, by an import, is seen too).
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "advapi32/registry_changes.h"
#include "display_state.h"
#include "machine/machine.h"

namespace vyx::display {
namespace {

constexpr const char* kValueName = "Mode";

std::string ModeKey(int adapterIndex) {
    return "Config\\0001\\Display\\Adapter" + std::to_string(adapterIndex);
}

bool ReadStoredMode(int adapterIndex, DisplayMode& mode) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, ModeKey(adapterIndex).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return false;
    char text[64] = {};
    DWORD type = 0, size = sizeof(text) - 1;
    LONG status = RegQueryValueExA(key, kValueName, nullptr, &type,
                                   reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ) return false;
    DisplayMode read;
    int used = 0;
    if (std::sscanf(text, "%d,%d,%d,%d%n", &read.width, &read.height, &read.bitsPerPixel,
                    &read.refreshRate, &used) != 4 ||
        text[used] != '\0' || read.width <= 0 || read.height <= 0 || read.bitsPerPixel <= 0 ||
        read.refreshRate < 0)
        return false;
    mode = read;
    return true;
}

constexpr uint64_t kNotSeen = ~uint64_t(0);

struct ModeCache {
    std::mutex mutex;
    uint64_t seen = kNotSeen;  // the count the modes were read at
    std::map<int, DisplayMode> modes;
};

ModeCache& TheCache() {
    static ModeCache* cache = [] {
        auto* c = new ModeCache;
        machine::OnMachineChange([c] {
            std::lock_guard<std::mutex> guard(c->mutex);
            c->modes.clear();
            c->seen = kNotSeen;  // what readers of the old machine read is not kept
        });
        return c;
    }();
    return *cache;
}

}  // namespace

DisplayMode CurrentDisplayMode(int adapterIndex) {
    ModeCache& cache = TheCache();
    // The count is taken before reading, so a change made meanwhile is read again.
    uint64_t count = advapi32::RegistryChangeCount();
    {
        std::lock_guard<std::mutex> guard(cache.mutex);
        if (cache.seen != count) {
            cache.modes.clear();
            cache.seen = count;
        }
        auto it = cache.modes.find(adapterIndex);
        if (it != cache.modes.end()) return it->second;
    }
    DisplayMode mode = DescribedDisplayMode(adapterIndex);
    ReadStoredMode(adapterIndex, mode);
    std::lock_guard<std::mutex> guard(cache.mutex);
    if (cache.seen == count) cache.modes[adapterIndex] = mode;
    return mode;
}

bool StoreDisplayMode(int adapterIndex, const DisplayMode& mode) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, ModeKey(adapterIndex).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    char text[64];
    int length = std::snprintf(text, sizeof text, "%d,%d,%d,%d", mode.width, mode.height,
                               mode.bitsPerPixel, mode.refreshRate);
    LONG status = RegSetValueExA(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                 DWORD(length + 1));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool ForgetDisplayMode(int adapterIndex) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, ModeKey(adapterIndex).c_str(), 0, KEY_ALL_ACCESS,
                      &key) != ERROR_SUCCESS)
        return true;
    LONG status = RegDeleteValueA(key, kValueName);
    RegCloseKey(key);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace vyx::display
