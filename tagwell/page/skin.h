// The Setting Manager's look, shared by its page and dialogs: where the
// background and logo pictures come from, the colour depth they are chosen
// by, and the control-colour rules.
#pragma once

#include <string>

#include "devicecontext.h"
#include "dib.h"
#include "win32.h"

// Bits per pixel of a display device; 0 when no context can be made for it.
int DeviceColourDepth(const std::string& deviceName);

// The utility sub-key below a driver key, where the picture values live.
std::string UtilityKey(const std::string& driverKey);

// The background named by "PAGE_BACKGROUNDFILE" under driverKey's utility
// key; bitmap 103 when the value exists and its file cannot be loaded.
// Without the value `background` stays empty (the default erase is used).
// `resources` is the module holding the fallback pictures.
void LoadBackgroundPicture(const DisplayDeviceContext& context, const std::string& driverKey,
                           HINSTANCE resources, CDib& background);

// The logo for a colour depth: the file named by "Page_LogoFile" (more than
// 8 bits per pixel) or "Page_Logo16File", else bitmap 100 or 101. Null when
// both fail.
HBITMAP LoadLogoBitmap(const DisplayDeviceContext& context, const std::string& driverKey,
                       HINSTANCE resources, int depth);

// Control colours of the tag dialogs and the notice, by the depth of the
// control's context: at 8 bits per pixel only labels are transparent; above,
// buttons and edits get a light grey text ground and every other label or
// button a transparent one. `byDefault` is the brush the dialog would use.
HBRUSH DialogControlColour(HDC dc, HWND control, UINT kind, HBRUSH byDefault);

// Control colours of the page: every button and label but a trackbar is
// drawn transparently over the background.
HBRUSH PageControlColour(HDC dc, HWND control, UINT kind, HBRUSH byDefault);
