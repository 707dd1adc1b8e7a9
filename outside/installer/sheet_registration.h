// Registers Tagwell as the property-sheet handler "Setting Manager" of the
// adapter: its class id with the in-process server, and the handler key below
// the adapter's driver key. 0 when done, else 1 (reported).
#pragma once

#include <string>

int RegisterSheetExtension(const std::string& tagwellPath, const std::string& driverKey);
