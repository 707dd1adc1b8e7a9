// The ANSI code page that Windows pairs with each user-interface language.
#pragma once

#include "win32/types.h"

namespace vyx::machine {

// The code page of a language's texts; 0 for the neutral language, whose texts
// take the machine's own code page.
UINT AnsiCodePageOfLanguage(LANGID language);

}  // namespace vyx::machine
