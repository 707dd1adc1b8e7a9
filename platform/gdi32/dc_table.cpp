/*
 * Keeps every device context of the process in one mutex-guarded map from handle value to a
 * DeviceContext held by value. Callers get copies through FindDeviceContext and write them back
 * with UpdateDeviceContext, or with UpdateWindowArea for only the origin, visible area and
 * window-change count. Each call takes the lock on its own, so a find and its later update are
 * separate steps.
 */
#include "dc_table.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace vyx::gdi32 {
namespace {

struct Table {
    std::mutex mutex;
    // Handles start at 0x1000 and step by 4 and are never handed out again, so the first context
    // is 0x1000, the second 0x1004, and no context is ever null.
    uintptr_t next = 0x1000;
    std::map<uintptr_t, DeviceContext> contexts;
};

Table& TheTable() {
    // The table is allocated once and never deleted, so it stays usable while other statics are
    // torn down.
    static Table* table = new Table;
    return *table;
}

}  // namespace

HDC NewDeviceContext(const DeviceContext& dc) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    uintptr_t handle = t.next;
    t.next += 4;
    t.contexts.emplace(handle, dc);
    return reinterpret_cast<HDC>(handle);
}

bool FindDeviceContext(HDC handle, DeviceContext& out) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.contexts.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.contexts.end()) return false;
    out = it->second;
    return true;
}

bool UpdateWindowArea(HDC handle, const DeviceContext& dc) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.contexts.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.contexts.end()) return false;
    it->second.origin = dc.origin;
    it->second.visible = dc.visible;
    it->second.windowChanges = dc.windowChanges;
    return true;
}

bool UpdateDeviceContext(HDC handle, const DeviceContext& dc) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.contexts.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.contexts.end()) return false;
    it->second = dc;
    return true;
}

bool FreeDeviceContext(HDC handle) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.mutex);
    // True only when exactly one entry went, so a second free of the same handle gives false.
    return t.contexts.erase(reinterpret_cast<uintptr_t>(handle)) == 1;
}

}  // namespace vyx::gdi32
