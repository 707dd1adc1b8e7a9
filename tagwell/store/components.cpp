/*
 * Holds the fixed table of the four components in component order; Component does no range check,
 * so callers pass 0 to 3.
 */
#include "components.h"

namespace {

constexpr ComponentInfo kComponents[kComponentCount] = {
    {"Display", "vyxudisp.dll", "SM", "Disp_Ver"},
    {"3D", "vyxut3d.dll", "SM", "3D_Ver"},
    {"Gamma", "vyxupage.dll", "Gamma", "Gamma_Ver"},
    {"Video", "vyxupage.dll", "Video", "Video_Ver"},
};

}  // namespace

const ComponentInfo& Component(int component) { return kComponents[component]; }
