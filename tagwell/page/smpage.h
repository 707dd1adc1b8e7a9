// The Setting Manager page: the property page on template 130 that the sheet
// extension creates and attaches to the page window the sheet makes.
#pragma once

#include <string>

#include "framework.h"

class CVyxSheet;

class CSMPage : public CPropertyPageWindow {
public:
    // sheet: the extension that created the page and outlives it.
    explicit CSMPage(CVyxSheet& sheet);

    CVyxSheet& Sheet() const { return sheet_; }
    const std::string& DeviceName() const { return deviceName_; }

private:
    CVyxSheet& sheet_;
    std::string deviceName_;
};
