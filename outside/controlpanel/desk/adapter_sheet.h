// The adapter's own property sheet (Advanced... on the Settings page): a
// General page and the pages of the adapter's property-sheet handlers,
// titled with the adapter's description and owned by the Display properties.
#pragma once

#include "devices.h"

void ShowAdapterSheet(HWND owner, const DisplayDevice& device);
