// What an animation control is doing, for tests and for the painting that
// comes with pictures: Windows offers no message that tells it.
#pragma once

#include "win32/types.h"

namespace vyx::comctl32 {

struct AnimationState {
    bool open = false;
    bool playing = false;
    int frameCount = 0;
    int frame = 0;               // the frame shown now
    unsigned framesAdvanced = 0;  // since the clip was opened
};

// False when window is not an animation control of this process.
bool QueryAnimation(HWND window, AnimationState& state);

}  // namespace vyx::comctl32
