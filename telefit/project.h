// The active TV project's record and the action its "Install" value asks for.
#pragma once

#include "shortcuts.h"
#include "win32.h"

enum ProjectAction : DWORD {
    kActionRemove = 0,            // shortcuts removed, project forgotten, desktop restored
    kActionCreateAndApply = 1,    // shortcuts made, TV profile set
    kActionCreate = 2,            // shortcuts made
    kActionApply = 3,             // TV profile set
    kActionRestore = 4,           // desktop restored
};

struct ProjectRecord {
    char name[kProjectRoom];
    DWORD install;
    DWORD shortcutCount;
    ShortcutTarget targets[kMaxShortcuts];
    ShortcutName names[kMaxShortcuts];
};

// Reads the whole record; 0 when any part of it cannot be read: no active
// project or an empty name, a missing value, a value longer than its room,
// or more shortcuts than the record holds.
int ReadProjectRecord(ProjectRecord& record);
// Runs the record's action; any other "Install" value does nothing.
void RunProjectAction(const ProjectRecord& record);
