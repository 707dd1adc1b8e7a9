// Switching the desktop between the user's metrics and the TV profile. The
// user's values are saved below the TVFONT key before the switch to the TV
// profile and put back by the switch back; each switch does nothing when its
// profile is already in force, so both may run any number of times.
#pragma once

// 1 when the five desktop fonts have the TV profile's heights and weights.
int IsTvMetricsActive();
// Saves the user's current values; 1 when every one was written.
int SaveDesktopMetrics();
// Saves the user's values and sets the TV profile; nothing when the TV
// profile is in force or the save failed.
void ApplyTvMetrics();
// Puts the saved values back when the TV profile is in force. Every saved
// value is read before anything is applied: when a saved font cannot be
// read, nothing changes. A spacing or height that cannot be read keeps its
// current value; without a saved "Shell Icon Size" text the user's value is
// removed, so the desktop shows icons at its own default size again.
void RestoreDesktopMetrics();
