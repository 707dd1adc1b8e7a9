/*
 * Checks item values and turns them into the text the page shows, by the item's kind. IsValidValue
 * decides whether a text fits an item, and ValueText formats only values that pass it, so its
 * branches can parse again without checking the result. Any text that fails is returned unchanged.
 */
#include "item_values.h"

#include <cstdio>
#include <cstdlib>

namespace vyx::components {
namespace {

// A whole decimal number and nothing else.
bool ParseNumber(const std::string& text, int& out) {
    // At most nine characters keeps every accepted text, "-99999999" to "999999999", within int
    // range.
    if (text.empty() || text.size() > 9) return false;
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    // The first-character test rejects a leading blank or '+' that strtol would skip, and *end
    // rejects trailing text: " 12" and "12a" both fail.
    if (*end != '\0' || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) return false;
    out = int(n);
    return true;
}

bool ParseResolution(const std::string& text, int& width, int& height) {
    // The text is split at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails
    // because "600x2" has trailing text.
    auto x = text.find('x');
    return x != std::string::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0;
}

const Choice* FindChoice(const ItemDef& item, const std::string& value) {
    for (const Choice& c : item.choices)
        if (value == c.value) return &c;
    return nullptr;
}

std::string HotkeyText(int key) {
    if (key == 0) return "None";
    char text[32];
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        std::snprintf(text, sizeof text, "Ctrl+Alt+%c", key);
    else if (key >= 0x70 && key <= 0x7B)  // the function keys
        std::snprintf(text, sizeof text, "Ctrl+Alt+F%d", key - 0x6F);
    else
        std::snprintf(text, sizeof text, "Ctrl+Alt+key %d", key);
    return text;
}

}  // namespace

const ItemDef* FindItem(const ComponentDef& def, int32_t id) {
    for (const ItemDef& item : def.items)
        if (item.id == id) return &item;
    return nullptr;
}

bool IsValidValue(const ItemDef& item, const std::string& value) {
    int n = 0, height = 0;
    switch (item.kind) {
    case ValueKind::kGroup:
        return false;
    case ValueKind::kChoice:
        return FindChoice(item, value) != nullptr;
    case ValueKind::kNumber:
    case ValueKind::kHundredths:
        // Both bounds are inclusive; gamma's 30 to 300 means 0.30 to 3.00.
        return ParseNumber(value, n) && n >= item.low && n <= item.high;
    case ValueKind::kHotkey:
        return ParseNumber(value, n) && n >= 0 && n <= 255;
    case ValueKind::kResolution:
        return ParseResolution(value, n, height);
    }
    return false;
}

std::string ValueText(const ItemDef& item, const std::string& value) {
    if (!IsValidValue(item, value)) return value;
    int n = 0, height = 0;
    char text[64];
    switch (item.kind) {
    case ValueKind::kChoice:
        // IsValidValue has already found this choice, so the lookup cannot come back null.
        return FindChoice(item, value)->text;
    case ValueKind::kNumber:
        ParseNumber(value, n);
        // The item's unit is the format: "%d Hz" with 60 gives "60 Hz".
        std::snprintf(text, sizeof text, item.unit, n);
        return text;
    case ValueKind::kHundredths:
        ParseNumber(value, n);
        // "125" gives "1.25" and "30" gives "0.30".
        std::snprintf(text, sizeof text, "%d.%02d", n / 100, n % 100);
        return text;
    case ValueKind::kHotkey:
        ParseNumber(value, n);
        return HotkeyText(n);
    case ValueKind::kResolution:
        ParseResolution(value, n, height);
        // "1024x768" gives "1024 by 768 pixels".
        std::snprintf(text, sizeof text, "%d by %d pixels", n, height);
        return text;
    case ValueKind::kGroup:
        break;
    }
    return value;
}

}  // namespace vyx::components
