// The machine's screen: one surface shared by every process of the machine,
// a file-backed shared mapping in the session folder (<session>/screen.bin)
// at the primary display's current mode. At 8 bits per pixel it is
// palettized and the system palette lives in the same mapping, so what one
// process realizes every other process sees.
//
// The file only ever grows, and is reserved on disk before it is mapped, so
// a process still drawing at an old mode never touches unmapped pages and a
// full disk fails the screen instead of faulting later.
#pragma once

#include <memory>

#include "gdi32/surface/surface.h"

namespace vyx::gdi32 {

struct ScreenMapping;

// A view of the screen at the mode it had when the view was taken; it keeps
// its mapping alive while held.
struct ScreenView {
    Surface surface;
    RGBQUAD* palette = nullptr;     // 256 entries at 8 bits per pixel, else null
    uint32_t* paletteSerial = nullptr;  // grows on every change of the palette
    std::shared_ptr<ScreenMapping> mapping;

    explicit operator bool() const { return surface.top != nullptr; }
};

// The screen at the current mode: a mode change since the last view clears
// it to the desktop colour and, at 8 bits per pixel, resets the palette. An
// empty view when the session folder cannot hold it (a message on stderr).
ScreenView TheScreen();

// A machine-wide count of changes to the screen: every drawing call on it
// (and a fresh layout) moves it when it is done, so a viewer redraws only
// after a change, and sleeps in between (a futex on the shared count).
uint32_t ScreenChanges(const ScreenView& view);
void NoteScreenChange(const ScreenView& view);
// Waits until the count is no longer `seen` or `timeoutMs` pass; the count.
uint32_t WaitScreenChange(const ScreenView& view, uint32_t seen, int timeoutMs);

}  // namespace vyx::gdi32
