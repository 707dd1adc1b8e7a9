// The application framework: the class library that the suite's programs,
// pages and dialogs derive from. System code includes this header.
#pragma once

#include "win32.h"

#include "framework/app.h"
#include "framework/bars.h"
#include "framework/dialog.h"
#include "framework/document.h"
#include "framework/document_app.h"
#include "framework/exchange.h"
#include "framework/frame.h"
#include "framework/graphics.h"
#include "framework/message_map.h"
#include "framework/page.h"
#include "framework/splitter.h"
#include "framework/tooltip.h"
#include "framework/view.h"
#include "framework/window.h"
