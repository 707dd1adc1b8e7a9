// What a component is made of: its items, how their values read, and where
// the values live. Each module describes its components with these tables;
// the shared code (component.h) answers the six exports from them.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace vyx::components {

// Item layouts: a component of major version 2 or later shows layout two,
// which keeps the identifiers of the items both layouts share.
enum Layout : unsigned {
    kLayoutOne = 1u << 0,
    kLayoutTwo = 1u << 1,
    kBothLayouts = kLayoutOne | kLayoutTwo,
};

enum class ValueKind {
    kGroup,       // a node with children; has no value of its own
    kChoice,      // one of `choices`
    kNumber,      // a whole number in [low, high], shown through `unit`
    kHundredths,  // a whole number in [low, high], shown divided by 100
    kHotkey,      // a virtual-key code used with Ctrl+Alt, 0 for none
    kResolution,  // "<width>x<height>"
};

struct Choice {
    const char* value;
    const char* text;
};

struct ItemDef {
    int32_t id;
    int32_t group;     // identifier of the group the item sits in; 0: the top level
    const char* name;  // as the page shows it
    const char* key;   // registry value that keeps it; null for a group
    ValueKind kind;
    const char* initial = "";  // before anything was stored
    std::span<const Choice> choices = {};
    int low = 0, high = 0;
    const char* unit = "%d";  // kNumber: format of the value text
    unsigned layouts = kBothLayouts;
};

// Values by item identifier.
using Values = std::map<int32_t, std::string>;

// Items whose values live in the adapter itself rather than in the
// component's registry state (the display mode). `device` is a full display
// device name.
class LiveItems {
public:
    virtual ~LiveItems() = default;
    virtual bool Owns(int32_t id) const = 0;
    // Puts the adapter's present values of the items it owns into `values`.
    virtual void Read(const std::string& device, Values& values) const = 0;
    // Whether the adapter would take these values; Apply makes them current.
    virtual bool Accepts(const std::string& device, const Values& values) const = 0;
    virtual bool Apply(const std::string& device, const Values& values) const = 0;
};

struct ComponentDef {
    int slot;           // the component's row: 0 display, 1 3D, 2 gamma, 3 video
    const char* name;   // "Gamma": its registry key and export prefix family
    const char* title;  // the root item's name
    int32_t rootId;
    std::span<const ItemDef> items;  // groups before their items
    const LiveItems* live = nullptr;
};

}  // namespace vyx::components
