// A fresh profile file gets empty tag lists and the component versions 1.0.
#pragma once

// Writes the seed when "GameSetting"/"SettingNum" is missing; 0 when a write
// failed (the damaged-files warning has been shown).
int SeedFreshProfile();
