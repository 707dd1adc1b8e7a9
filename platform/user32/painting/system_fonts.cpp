#include "system_fonts.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "user32/windows/desktop_metrics.h"

namespace vyx::user32 {
namespace {

struct MadeFont {
    LOGFONTA font;
    HFONT object;
};

// One object per distinct logical font. When the metrics change, the fonts
// of the old ones are dropped at the next change, not at once, so a caption
// being drawn with one keeps it until it is done.
class FontCache {
public:
    HFONT Get(const LOGFONTA& font) {
        std::lock_guard<std::mutex> guard(mutex_);
        for (const MadeFont& m : current_)
            if (!std::memcmp(&m.font, &font, sizeof font)) return m.object;
        if (current_.size() >= kKept) {
            for (const MadeFont& m : retired_) DeleteObject(m.object);
            retired_ = std::move(current_);
            current_.clear();
        }
        HFONT object = CreateFontIndirectA(&font);
        if (object) current_.push_back({font, object});
        return object;
    }

private:
    static constexpr size_t kKept = 8;
    std::mutex mutex_;
    std::vector<MadeFont> current_, retired_;
};

FontCache& Fonts() {
    static FontCache* cache = new FontCache;  // outlives the process's last paint
    return *cache;
}

}  // namespace

HFONT CaptionFont(DWORD exStyle) {
    NONCLIENTMETRICSA m = CurrentDesktopMetrics().nonClient;
    return Fonts().Get((exStyle & WS_EX_TOOLWINDOW) ? m.lfSmCaptionFont : m.lfCaptionFont);
}

HFONT MenuFont() { return Fonts().Get(CurrentDesktopMetrics().nonClient.lfMenuFont); }

}  // namespace vyx::user32
