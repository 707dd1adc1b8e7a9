// comctl32: drawing an image list's image blended with the highlight colour,
// as views draw the images of selected (50%) and focused (25%) items.
#pragma once

#include "imagelist.h"

#define ILD_BLEND25 0x0002
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND50 0x0004
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50
