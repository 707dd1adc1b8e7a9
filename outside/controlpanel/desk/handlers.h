// The property-sheet handlers of one adapter: the classes named below its
// driver key in shellex\PropertySheetHandlers, each made through COM, told the
// device and asked for its pages. A handler that cannot be used is skipped.
// The objects live as long as the set: keep it until the sheet that shows
// their pages has closed, so no page is freed while its window still runs.
#pragma once

#include <string>
#include <vector>

#include "win32.h"
#include "win32/shlobj.h"

class HandlerSet {
public:
    HandlerSet() = default;
    ~HandlerSet();
    HandlerSet(const HandlerSet&) = delete;
    HandlerSet& operator=(const HandlerSet&) = delete;

    // Adds the pages of every usable handler of the adapter to `pages`.
    void AddPages(const std::string& driverKey, const std::string& deviceName,
                  std::vector<HPROPSHEETPAGE>& pages);
    size_t Count() const { return handlers_.size(); }

private:
    std::vector<IShellPropSheetExt*> handlers_;
};
