// Declarations of this area are added as it is built.
#pragma once

#include "types.h"
