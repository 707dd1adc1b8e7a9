#include "codepages.h"

namespace vyx::machine {

UINT AnsiCodePageOfLanguage(LANGID language) {
    if (language == 0x804 || language == 0x1004) return 936;  // Chinese of China, Singapore
    switch (language & 0x3FF) {
        case 0x00: return 0;                              // neutral
        case 0x04: return 950;                            // Chinese, traditional script
        case 0x11: return 932;                            // Japanese
        case 0x12: return 949;                            // Korean
        case 0x19: case 0x02: case 0x22: return 1251;     // Russian, Bulgarian, Ukrainian
        case 0x1E: return 874;                            // Thai
        case 0x05: case 0x0E: case 0x15: return 1250;     // Czech, Hungarian, Polish
        case 0x08: return 1253;                           // Greek
        case 0x1F: return 1254;                           // Turkish
        default: return 1252;
    }
}

}  // namespace vyx::machine
