// The application framework: the class library that the suite's programs,
// pages and dialogs derive from. System code includes this header.
#pragma once

#include "win32.h"

#include "framework/app.h"
#include "framework/dialog.h"
#include "framework/exchange.h"
#include "framework/message_map.h"
#include "framework/window.h"
