#include "label_text.h"

namespace vyx::user32 {

// Text drawing comes with the fonts; until then labels take their room
// without showing.
void DrawLabel(HDC, const std::string&, const RECT&, const LabelStyle&) {}

SIZE LabelExtent(HDC, const std::string& text, const LabelStyle&) {
    return {static_cast<LONG>(text.size() * 6), 13};
}

}  // namespace vyx::user32
