// One item of a component's setting tree. Nodes cross the boundary between
// tagwell.dll and the component modules by pointer, so this record is a
// binary interface: both sides include this header and nothing else of each
// other's.
//
// Virtual table, in slot order:
//   GetRuntimeClass  the run-time class query (the class name);
//   ~SettingNode     the deleting destructor (laid out by the compiler as its
//                    complete-object and deleting entries);
//   Serialize        serialization into an archive; unused, a no-op here.
// Fields follow the table pointer in the order declared below.
//
// Texts are zero-terminated 8-bit strings owned by their node, allocated with
// malloc and released with free; every module of a process shares that one C
// heap, so either side may replace a text of any node through SetText. A null
// text reads as empty.
//
// Ownership: a node owns its next sibling and its first child, but deleting
// one node leaves its links alone (a holder is deleted without the tree hung
// below it); the store frees a whole tree link by link. A component
// may derive its own node class; the store deletes trees that a component
// returned through the nodes' own virtual destructor, while the module is
// still loaded. Nodes the store hands to a component (holders, stored roots)
// stay the store's: the component hangs new nodes below a holder and never
// deletes what it was given.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "win32.h"

class SettingNode {
public:
    // A fresh node: key path "NULL", empty texts, numbers 0, no links.
    SettingNode() { SetText(keyPath, "NULL"); }
    SettingNode(const SettingNode&) = delete;
    SettingNode& operator=(const SettingNode&) = delete;

    virtual const char* GetRuntimeClass() const { return "SettingNode"; }
    virtual ~SettingNode() {
        std::free(keyPath);
        std::free(itemName);
        std::free(value);
        std::free(valueText);
    }
    virtual void Serialize(void* /*archive*/) {}

    // Replaces one of this node's texts by a copy of text (null: empty).
    // Returns 0 when memory runs out; the old text is then kept.
    static int SetText(char*& field, const char* text) {
        const char* source = text ? text : "";
        size_t size = std::strlen(source) + 1;
        char* copy = static_cast<char*>(std::malloc(size));
        if (!copy) return 0;
        std::memcpy(copy, source, size);
        std::free(field);
        field = copy;
        return 1;
    }
    static const char* Text(const char* field) { return field ? field : ""; }

    int32_t identifier = 0;
    int32_t spare = 0;
    char* keyPath = nullptr;
    char* itemName = nullptr;
    char* value = nullptr;
    char* valueText = nullptr;
    SettingNode* nextSibling = nullptr;
    SettingNode* firstChild = nullptr;
};

// The six component exports, called with the platform's standard calling
// convention; device is the display device name.
using ComponentGetVersion = int(WINAPI*)(uint32_t* version);
using ComponentGetCurTree = int(WINAPI*)(SettingNode* holder);
using ComponentGetCurSetting = int(WINAPI*)(const char* device, SettingNode* holder);
using ComponentGetDescription = int(WINAPI*)(const char* device, SettingNode* storedRoot,
                                             SettingNode* holder);
using ComponentCanRestoreSetting = int(WINAPI*)(const char* device, SettingNode* holder,
                                                int* nothingToRestore, int* canApply);
using ComponentDoRestoreSetting = int(WINAPI*)(const char* device, SettingNode* holder);
