// Where window objects are attached to their windows and found again: one
// table per process, and the object each thread is creating a window for.
#pragma once

#include "win32.h"

class CWindowBase;

namespace vyx::framework {

// FALSE when the window already has an object.
bool AddObject(HWND window, CWindowBase* object);
void RemoveObject(HWND window);
CWindowBase* FindObject(HWND window);

// The object whose window this thread is creating, met by the window's first
// message; windows and dialogs wait in separate places, so a dialog's
// controls never take the dialog's object.
enum class Pending { Window, Dialog };
void SetPendingObject(Pending kind, CWindowBase* object);
CWindowBase* TakePendingObject(Pending kind);

}  // namespace vyx::framework
