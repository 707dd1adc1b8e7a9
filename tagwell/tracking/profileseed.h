// A fresh profile file gets empty tag lists and the component versions 1.0.
#pragma once

// Writes the keys of the seed that are missing when "GameSetting"/"SettingNum"
// is; a profile file that existed without it is copied aside first (a store
// notice, and the damaged-files warning). 0 when a write or the copy failed.
int SeedFreshProfile();
