/*
 * Supplies the desktop's caption, border, scroll, menu and icon metrics. It starts from built-in
 * defaults scaled to the machine's dpi and lays over them any well-formed values in the current
 * user's WindowMetrics key. Sizes travel as decimal twips text and fonts as raw LOGFONTA records,
 * through two name-to-member tables that the read and write paths share. A process-wide cache
 * keeps the last read with the registry change count taken for it, and reads again only when that
 * count moves; a held set, a store or a machine change overrides or clears it.
 */
#include "desktop_metrics.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "advapi32/registry_changes.h"
#include "machine/machine.h"

namespace vyx::user32 {
namespace {

constexpr const char* kMetricsKey = "Control Panel\\Desktop\\WindowMetrics";
constexpr int kTwipsPerInch = 1440;

// Each entry ties a registry value name to a member pointer, so ReadStored and StoreDesktopMetrics
// walk the same list and a size added here is both read and written.
struct SizeValue {
    const char* name;
    int NONCLIENTMETRICSA::*field;
};
constexpr SizeValue kSizes[] = {
    {"BorderWidth", &NONCLIENTMETRICSA::iBorderWidth},
    {"ScrollWidth", &NONCLIENTMETRICSA::iScrollWidth},
    {"ScrollHeight", &NONCLIENTMETRICSA::iScrollHeight},
    {"CaptionWidth", &NONCLIENTMETRICSA::iCaptionWidth},
    {"CaptionHeight", &NONCLIENTMETRICSA::iCaptionHeight},
    {"SmCaptionWidth", &NONCLIENTMETRICSA::iSmCaptionWidth},
    {"SmCaptionHeight", &NONCLIENTMETRICSA::iSmCaptionHeight},
    {"MenuWidth", &NONCLIENTMETRICSA::iMenuWidth},
    {"MenuHeight", &NONCLIENTMETRICSA::iMenuHeight},
};

struct FontValue {
    const char* name;
    LOGFONTA NONCLIENTMETRICSA::*field;
};
constexpr FontValue kFonts[] = {
    {"CaptionFont", &NONCLIENTMETRICSA::lfCaptionFont},
    {"SmCaptionFont", &NONCLIENTMETRICSA::lfSmCaptionFont},
    {"MenuFont", &NONCLIENTMETRICSA::lfMenuFont},
    {"StatusFont", &NONCLIENTMETRICSA::lfStatusFont},
    {"MessageFont", &NONCLIENTMETRICSA::lfMessageFont},
};
constexpr const char* kIconFont = "IconFont";
constexpr const char* kIconSpacing = "IconSpacing";
constexpr const char* kIconVerticalSpacing = "IconVerticalSpacing";
constexpr const char* kIconTitleWrap = "IconTitleWrap";

// The 9x desktop: 8-point MS Sans Serif, bold in captions.
LOGFONTA DefaultFont(int dpi, LONG weight) {
    LOGFONTA f{};
    // A negative lfHeight asks for a character height; at 96 dpi, -MulDiv(8, 96, 72) rounds 10.67
    // and gives -11.
    f.lfHeight = -MulDiv(8, dpi, 72);
    f.lfWeight = weight;
    f.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(f.lfFaceName, "MS Sans Serif");
    return f;
}

// Only the fonts depend on dpi; the sizes are fixed pixel counts.
DesktopMetrics Defaults(int dpi) {
    DesktopMetrics m{};
    NONCLIENTMETRICSA& n = m.nonClient;
    n.cbSize = sizeof n;
    n.iBorderWidth = 1;
    n.iScrollWidth = n.iScrollHeight = 16;
    n.iCaptionWidth = n.iCaptionHeight = 18;
    n.iSmCaptionWidth = 12;
    n.iSmCaptionHeight = 14;
    n.iMenuWidth = n.iMenuHeight = 18;
    n.lfCaptionFont = n.lfSmCaptionFont = DefaultFont(dpi, FW_BOLD);
    n.lfMenuFont = n.lfStatusFont = n.lfMessageFont = DefaultFont(dpi, FW_NORMAL);
    m.icon.cbSize = sizeof m.icon;
    m.icon.iHorzSpacing = m.icon.iVertSpacing = 75;
    m.icon.iTitleWrap = 1;
    m.icon.lfFont = DefaultFont(dpi, FW_NORMAL);
    return m;
}

// A size text: negative twips, or (as written by hand) positive pixels.
bool ParseSize(const char* text, int dpi, int& pixels) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // Rejects empty text, trailing characters such as "12px", and values beyond 100 inches of
    // twips or 10000 pixels, so MulDiv and the int cast get bounded input.
    if (end == text || *end != '\0' || v < -kTwipsPerInch * 100 || v > 10000) return false;
    // Twips convert with rounding: "-270" at 96 dpi gives MulDiv(270, 96, 1440) = 18 pixels, while
    // "18" is taken as 18 pixels as it stands.
    pixels = v < 0 ? MulDiv(int(-v), dpi, kTwipsPerInch) : int(v);
    return true;
}

std::string SizeText(int pixels, int dpi) {
    // Always written as negative twips, the inverse of ParseSize: 18 pixels at 96 dpi becomes
    // "-270", so a later read at another dpi scales it.
    return std::to_string(-MulDiv(pixels, kTwipsPerInch, dpi));
}

class MetricsKey {
public:
    // Opens the key to read, or creates it to write; on failure get() is null. Copying is deleted
    // so the handle is closed once.
    explicit MetricsKey(bool write) {
        LONG status = write ? RegCreateKeyExA(HKEY_CURRENT_USER, kMetricsKey, 0, nullptr,
                                              REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                              &key_, nullptr)
                            : RegOpenKeyExA(HKEY_CURRENT_USER, kMetricsKey, 0, KEY_READ, &key_);
        if (status != ERROR_SUCCESS) key_ = nullptr;
    }
    ~MetricsKey() {
        if (key_) RegCloseKey(key_);
    }
    MetricsKey(const MetricsKey&) = delete;
    MetricsKey& operator=(const MetricsKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

bool ReadText(HKEY key, const char* name, char (&text)[32]) {
    // One byte short of the buffer, so the zeroed last byte always ends the text; a longer value
    // fails the query and counts as unread.
    DWORD type = 0, size = sizeof text - 1;
    std::memset(text, 0, sizeof text);
    return RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) ==
               ERROR_SUCCESS &&
           type == REG_SZ;
}

void ReadSize(HKEY key, const char* name, int dpi, int& pixels) {
    char text[32];
    int read = 0;
    // Leaves `pixels` untouched unless the value is text that parses fully, so a bad entry keeps
    // the default.
    if (ReadText(key, name, text) && ParseSize(text, dpi, read) && read >= 0) pixels = read;
}

// A font record of another length (a wide one, say) is not ours to read.
void ReadFont(HKEY key, const char* name, LOGFONTA& font) {
    LOGFONTA read{};
    DWORD type = 0, size = sizeof read;
    // Only a REG_BINARY value of exactly sizeof(LOGFONTA) bytes is taken; anything else keeps the
    // default font.
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size) !=
            ERROR_SUCCESS ||
        type != REG_BINARY || size != sizeof read)
        return;
    // The stored face name need not be terminated, so its last byte is forced to zero before the
    // record is used.
    read.lfFaceName[LF_FACESIZE - 1] = '\0';
    font = read;
}

DesktopMetrics ReadStored(int dpi) {
    // Each value is laid over the defaults on its own, so a missing key or one malformed entry
    // leaves the rest intact.
    DesktopMetrics m = Defaults(dpi);
    MetricsKey key(false);
    if (!key.get()) return m;
    for (const SizeValue& v : kSizes) ReadSize(key.get(), v.name, dpi, m.nonClient.*v.field);
    for (const FontValue& v : kFonts) ReadFont(key.get(), v.name, m.nonClient.*v.field);
    ReadSize(key.get(), kIconSpacing, dpi, m.icon.iHorzSpacing);
    ReadSize(key.get(), kIconVerticalSpacing, dpi, m.icon.iVertSpacing);
    char wrap[32];
    // Only exactly "0" or "1" changes the flag; "2" or " 1" keep the default.
    if (ReadText(key.get(), kIconTitleWrap, wrap) && (!std::strcmp(wrap, "0") || !std::strcmp(wrap, "1")))
        m.icon.iTitleWrap = wrap[0] - '0';
    ReadFont(key.get(), kIconFont, m.icon.lfFont);
    return m;
}

bool WriteText(HKEY key, const char* name, const std::string& text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          DWORD(text.size() + 1)) == ERROR_SUCCESS;
}

bool WriteFont(HKEY key, const char* name, const LOGFONTA& font) {
    return RegSetValueExA(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&font),
                          sizeof font) == ERROR_SUCCESS;
}

constexpr uint64_t kNotSeen = ~uint64_t(0);

struct MetricsCache {
    std::mutex mutex;
    uint64_t seen = kNotSeen;  // the count the stored metrics were read at
    DesktopMetrics stored{};
    // Set by HoldDesktopMetrics; while present it wins over both the cached read and the registry.
    std::optional<DesktopMetrics> held;
};

MetricsCache& TheCache() {
    // Allocated once and never deleted, so the pointer the machine-change callback keeps stays
    // valid; a machine change drops both the held set and the cached read.
    static MetricsCache* cache = [] {
        auto* c = new MetricsCache;
        machine::OnMachineChange([c] {
            std::lock_guard<std::mutex> guard(c->mutex);
            c->seen = kNotSeen;
            c->held.reset();
        });
        return c;
    }();
    return *cache;
}

int Dpi() { return machine::Current().Desc().dpi; }

}  // namespace

DesktopMetrics CurrentDesktopMetrics() {
    MetricsCache& cache = TheCache();
    // The count is taken before reading, so a change made meanwhile is read again.
    uint64_t count = advapi32::RegistryChangeCount();
    {
        std::lock_guard<std::mutex> guard(cache.mutex);
        if (cache.held) return *cache.held;
        // A hit means no registry change anywhere on the machine since the stored copy was read.
        if (cache.seen == count) return cache.stored;
    }
    DesktopMetrics read = ReadStored(Dpi());
    std::lock_guard<std::mutex> guard(cache.mutex);
    cache.stored = read;
    cache.seen = count;
    return read;
}

bool StoreDesktopMetrics(const DesktopMetrics& m) {
    MetricsKey key(true);
    if (!key.get()) return false;
    int dpi = Dpi();
    bool ok = true;
    for (const SizeValue& v : kSizes)
        ok = WriteText(key.get(), v.name, SizeText(m.nonClient.*v.field, dpi)) && ok;
    for (const FontValue& v : kFonts) ok = WriteFont(key.get(), v.name, m.nonClient.*v.field) && ok;
    ok = WriteText(key.get(), kIconSpacing, SizeText(m.icon.iHorzSpacing, dpi)) && ok;
    ok = WriteText(key.get(), kIconVerticalSpacing, SizeText(m.icon.iVertSpacing, dpi)) && ok;
    ok = WriteText(key.get(), kIconTitleWrap, m.icon.iTitleWrap ? "1" : "0") && ok;
    ok = WriteFont(key.get(), kIconFont, m.icon.lfFont) && ok;
    // Cleared even after a partial failure, so the next read in this process reflects what the
    // registry now holds, and any held set is dropped.
    std::lock_guard<std::mutex> guard(TheCache().mutex);
    TheCache().held.reset();
    TheCache().seen = kNotSeen;
    return ok;
}

void HoldDesktopMetrics(const DesktopMetrics& metrics) {
    std::lock_guard<std::mutex> guard(TheCache().mutex);
    // Affects only this process's cache; it lasts until StoreDesktopMetrics or a machine change
    // clears it.
    TheCache().held = metrics;
}

int CaptionBarHeight(bool small) {
    NONCLIENTMETRICSA n = CurrentDesktopMetrics().nonClient;
    // The default CaptionHeight of 18 gives 19, the extra pixel being the line under the bar.
    return (small ? n.iSmCaptionHeight : n.iCaptionHeight) + 1;
}

int MenuBarHeight() { return CurrentDesktopMetrics().nonClient.iMenuHeight + 1; }

}  // namespace vyx::user32
