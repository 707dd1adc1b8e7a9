// The document and the view of Magnivue's single-document frame: neither
// holds nor shows anything; the frame is never shown.
#pragma once

#include "framework.h"

class CMagnivueDoc : public CDocumentBase {};

class CMagnivueView : public CViewWindow {};
