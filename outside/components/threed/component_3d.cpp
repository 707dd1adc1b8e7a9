/*
 * Describes the 3D component as items below root identifier 200. It has a Direct3D group and an
 * OpenGL group of choice settings, a numeric mipmap item limited to 0 through 4 in layout two
 * only, and a top-level anti-aliasing hotkey.
 */
#include "component_3d.h"

namespace vyx::components {
namespace {

// Anti-aliasing stores the sample count itself, so its values skip 1.
constexpr Choice kAntiAlias[] = {{"0", "Off"}, {"2", "2x"}, {"4", "4x"}};
constexpr Choice kQuality[] = {{"0", "High quality"}, {"1", "Balanced"}, {"2", "High performance"}};
constexpr Choice kOnOff[] = {{"0", "Off"}, {"1", "On"}};
constexpr Choice kFiltering[] = {{"0", "Bilinear"}, {"1", "Trilinear"}};
constexpr Choice kFlipping[] = {{"0", "Auto"}, {"1", "Block transfer"}, {"2", "Page flip"}};

// Layout two drops vertical sync (213) and adds the mipmap detail (214).
constexpr ItemDef kItems[] = {
    {210, 0, "Direct3D", nullptr, ValueKind::kGroup},
    {211, 210, "Anti-aliasing", "D3DAntiAlias", ValueKind::kChoice, "0", kAntiAlias},
    {212, 210, "Texture quality", "D3DTextureQuality", ValueKind::kChoice, "1", kQuality},
    {213, 210, "Wait for vertical sync", "D3DVSync", ValueKind::kChoice, "1", kOnOff, 0, 0, "",
     kLayoutOne},
    {214, 210, "Mipmap detail level", "D3DMipmapLevel", ValueKind::kNumber, "2", {}, 0, 4, "%d",
     kLayoutTwo},
    {220, 0, "OpenGL", nullptr, ValueKind::kGroup},
    {221, 220, "Texture filtering", "OGLFiltering", ValueKind::kChoice, "1", kFiltering},
    {222, 220, "Buffer flipping", "OGLFlipping", ValueKind::kChoice, "0", kFlipping},
    {230, 0, "Define hotkey for anti-aliasing", "AntiAliasHotkey", ValueKind::kHotkey, "0"},
};

}  // namespace

// Root identifier 200 is the one the fixture's 3D row expects from this component's exports.
const ComponentDef k3dDef = {1, "3D", "3D", 200, kItems};

}  // namespace vyx::components
