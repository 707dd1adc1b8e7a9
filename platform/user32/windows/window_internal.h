// Helpers shared by the window functions of user32.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win32.h"

namespace vyx::user32 {

// Error codes of the window functions.
constexpr DWORD kErrorTopLevelChild = 1406;      // WS_CHILD without a parent
constexpr DWORD kErrorCannotFindClass = 1407;
constexpr DWORD kErrorWindowOfOtherThread = 1408;
constexpr DWORD kErrorInvalidIndex = 1413;
constexpr DWORD kErrorControlIdNotFound = 1421;
constexpr DWORD kErrorInvalidThreadId = 1444;

// A live window as the table shows it, copied out of the lock.
struct WindowInfo {
    uint32_t handle = 0, pid = 0, tid = 0, parent = 0, owner = 0;
    uint64_t startTime = 0;
    uint32_t style = 0, exStyle = 0;
    int32_t id = 0;
    int32_t x = 0, y = 0, cx = 0, cy = 0;
    int32_t menuHeight = 0;
    std::string className, text;

    bool OfThisThread() const;
    bool OfThisProcess() const;
    bool TopLevelUnowned() const { return parent == 0 && owner == 0; }
};

// The window's facts; sets ERROR_INVALID_WINDOW_HANDLE when it is not a live window.
std::optional<WindowInfo> GetInfo(HWND window);

// The window's top-left corner on the screen, and its client area's.
POINT ScreenOrigin(HWND window);
POINT ClientOrigin(HWND window);

// Repainting around a change of a window's place, size, order or visibility
// (painting/window_changes.cpp): what of it shows before the change; after
// it, what it uncovered repaints, and all of it when it shows.
std::vector<RECT> ShownPart(HWND window);
void RepaintAfterChange(HWND window, const std::vector<RECT>& shownBefore);

// Stores the text that other processes read (shortened to the table's room).
void StoreSharedText(HWND window, const std::string& text);

}  // namespace vyx::user32
