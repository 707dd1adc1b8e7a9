// What an edit control keeps in its window slots, shared by its procedure,
// its keys and mouse, and its painting. The selection runs from an anchor
// to the caret, in either order; typing replaces it.
#pragma once

#include <string>

#include "controls.h"

namespace vyx::user32::controls::edit {

constexpr int kSelStart = 0, kSelEnd = 8, kLimit = 16, kPendingLead = 24, kFont = 32, kCaret = 40;
constexpr int kSlots = 48;

std::string Text(HWND edit);
void Select(HWND edit, LONG_PTR anchor, LONG_PTR caret);
LONG_PTR Caret(HWND edit);
LONG_PTR Anchor(HWND edit);
// Replaces the selection with `insert`; false when the limit forbids it.
bool Replace(HWND edit, const std::string& insert);
// The byte offsets of the characters' edges before and after `at` (a
// double-byte character is one character).
size_t PreviousEdge(const std::string& text, size_t at);
size_t NextEdge(const std::string& text, size_t at);

// The mouse and the movement keys (edit_input.cpp); false when `message` is
// none of those.
bool EditInput(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace vyx::user32::controls::edit
