// Accelerator tables: keys that become commands before the key message is
// dispatched. A table belongs to the process that made it.
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "kernel32/entry_guard.h"
#include "user32/resources/resources_internal.h"

namespace user32 = vyx::user32;

namespace {

// Set in the flags word of an accelerator resource's last entry; it is masked out before the flags
// are stored as fVirt.
constexpr WORD kLastEntry = 0x80;
constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;

// Every live table, keyed by handle value. Handles come from next, which only counts up, so a
// destroyed table's handle is not handed out again and fails every later lookup.
struct Tables {
    std::mutex mutex;
    std::map<uintptr_t, std::vector<ACCEL>> tables;
    uintptr_t next = 0xACC010;
};

Tables& TheTables() {
    // The object is allocated once and never deleted, so the table stays usable while other static
    // objects are destroyed at exit.
    static Tables* tables = new Tables;
    return *tables;
}

HACCEL AddTable(std::vector<ACCEL> entries) {
    Tables& t = TheTables();
    std::lock_guard<std::mutex> guard(t.mutex);
    uintptr_t handle = t.next++;
    t.tables[handle] = std::move(entries);
    return reinterpret_cast<HACCEL>(handle);
}

// Returns a copy taken under the lock. TranslateAcceleratorA can then send messages without
// holding this non-recursive mutex, so a window procedure that creates or destroys tables
// meanwhile does not block on it.
std::optional<std::vector<ACCEL>> Entries(HACCEL table) {
    Tables& t = TheTables();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.tables.find(reinterpret_cast<uintptr_t>(table));
    if (it == t.tables.end()) return std::nullopt;
    return it->second;
}

// The modifiers held with a key message: Alt from the message itself (the
// platform marks keys pressed with Alt), Shift and Ctrl from the keyboard state.
BYTE HeldModifiers(const MSG& msg) {
    BYTE held = 0;
    if (GetKeyState(VK_SHIFT) < 0) held |= FSHIFT;
    if (GetKeyState(VK_CONTROL) < 0) held |= FCONTROL;
    bool sys = msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR;
    // Bit 29 of lParam is only consulted for WM_SYSKEYDOWN and WM_SYSCHAR. Otherwise a negative
    // GetKeyState value, meaning the key is down, decides.
    if ((sys && (msg.lParam & (1 << 29))) || GetKeyState(VK_MENU) < 0) held |= FALT;
    return held;
}

// Virtual-key entries match key-down messages and need exactly the same Shift, Ctrl and Alt: an
// entry for Ctrl+O does not fire on Ctrl+Shift+O. Character entries match WM_CHAR or WM_SYSCHAR
// and compare Alt only.
bool Matches(const ACCEL& entry, const MSG& msg, BYTE held) {
    bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool charMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (entry.fVirt & FVIRTKEY)
        return keyMessage && msg.wParam == entry.key && (entry.fVirt & kModifiers) == held;
    return charMessage && msg.wParam == entry.key && (entry.fVirt & FALT) == (held & FALT);
}

// A command that is an item of the window's menu is greyed there: no command.
bool CommandGreyed(HWND window, WORD command) {
    HMENU bar = GetMenu(window);
    if (!bar) return false;
    UINT state = GetMenuState(bar, command, MF_BYCOMMAND);
    // GetMenuState gives 0xFFFFFFFF when the bar has no item with that command, and that counts as
    // not greyed.
    return state != 0xFFFFFFFF && (state & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

HACCEL WINAPI CreateAcceleratorTableA(LPACCEL entries, int count) try {
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The caller's array is copied, so it need not outlive the call.
    return AddTable({entries, entries + count});
} catch (...) {
    return vyx::kernel32::Failed(static_cast<HACCEL>(nullptr));
}

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) try {
    std::optional<WORD> id = user32::ResourceId(name);
    user32::FoundResource found;
    if (!id) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Resource type 9 is RT_ACCELERATOR.
    if (DWORD error = user32::FindModuleResource(instance, 9, *id, found)) {
        SetLastError(error);
        return nullptr;
    }
    // Entries of four words: flags, key, command, padding; the last is marked.
    std::vector<ACCEL> entries;
    for (DWORD at = 0; at + 8 <= found.size; at += 8) {
        const BYTE* e = found.data + at;
        WORD flags = static_cast<WORD>(e[0] | e[1] << 8);
        // Bytes are read little-endian, one at a time. Example: flags 0x0089 store fVirt 0x09, and
        // this entry ends the table.
        entries.push_back({static_cast<BYTE>(flags & 0x7F), static_cast<WORD>(e[2] | e[3] << 8),
                           static_cast<WORD>(e[4] | e[5] << 8)});
        if (flags & kLastEntry) return AddTable(std::move(entries));
    }
    // If the data ends, or leaves fewer than 8 bytes, before any entry carries the last mark, no
    // table is made.
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
} catch (...) {
    return vyx::kernel32::Failed(static_cast<HACCEL>(nullptr));
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL table) try {
    Tables& t = TheTables();
    std::lock_guard<std::mutex> guard(t.mutex);
    if (t.tables.erase(reinterpret_cast<uintptr_t>(table))) return TRUE;
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

int WINAPI CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count) try {
    std::optional<std::vector<ACCEL>> all = Entries(table);
    if (!all) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return 0;
    }
    // A null buffer asks only for the number of entries.
    if (!entries) return static_cast<int>(all->size());
    // Copies at most count entries from the front: a five-entry table with count 3 fills three and
    // returns 3.
    int n = std::min(count, static_cast<int>(all->size()));
    for (int i = 0; i < n; ++i) entries[i] = (*all)[static_cast<size_t>(i)];
    return n;
} catch (...) {
    return vyx::kernel32::Failed(0);
}

int WINAPI TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg) try {
    if (!msg || !window) return 0;
    std::optional<std::vector<ACCEL>> entries = Entries(table);
    if (!entries) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return 0;
    }
    BYTE held = HeldModifiers(*msg);
    // Entries are tried in table order and the first match wins, so a later entry for the same key
    // is never reached.
    for (const ACCEL& entry : *entries) {
        if (!Matches(entry, *msg, held)) continue;
        if (!CommandGreyed(window, entry.cmd))
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        // The message counts as translated even when the command is greyed and nothing is sent, so
        // the caller's loop does not dispatch it.
        return 1;
    }
    return 0;
} catch (...) {
    return vyx::kernel32::Failed(0);
}
