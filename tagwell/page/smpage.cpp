#include "smpage.h"

#include "shellext.h"
#include "startup.h"

namespace {

constexpr UINT kPageTemplate = 130;

}  // namespace

CSMPage::CSMPage(CVyxSheet& sheet)
    : CPropertyPageWindow(TagwellInstance(), kPageTemplate),
      sheet_(sheet),
      deviceName_(sheet.DeviceName()) {}
