/*
 * Reads the active project's record from the registry and carries out the action its Install value
 * selects. The name comes from ActiveProject under the projects' key, and the other values come
 * from the sub-key of that name. Shortcuts there are numbered from 1 as Shortcut<i> and
 * Shortcut<i>Name. RunProjectAction hands the count and arrays to the shortcut functions and the
 * desktop-metrics functions.
 */
#include "project.h"

#include <cstdio>

#include "handles.h"
#include "regvalues.h"
#include "tvmetrics.h"

namespace {

void ProjectKey(LPCSTR project, char (&key)[MAX_PATH]) {
    std::snprintf(key, sizeof key, "%s\\%s", kOrvaneKey, project);
}

// The project's key and the active-project value; the projects' key is
// flushed so that the removal is on disk before the desktop changes.
void ForgetProject(LPCSTR project) {
    HKEY raw = nullptr;
    // Without the projects' key there is nothing to delete, so nothing is removed.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kOrvaneKey, 0, KEY_ALL_ACCESS, &raw) != ERROR_SUCCESS)
        return;
    UniqueKey projects(raw);
    RegDeleteKeyA(projects.get(), project);
    RegDeleteValueA(projects.get(), "ActiveProject");
    RegFlushKey(projects.get());
}

}  // namespace

int ReadProjectRecord(ProjectRecord& record) {
    // Zeroing first leaves no stale text from an earlier record behind when a read fails partway.
    record = {};
    // An empty name would make the projects' key itself the project's.
    if (!RegReadText("ActiveProject", record.name, sizeof record.name, kOrvaneKey) ||
        !record.name[0])
        return 0;
    char key[MAX_PATH];
    ProjectKey(record.name, key);
    if (!RegReadNumber("Install", &record.install, key) ||
        !RegReadNumber("ShortcutNum", &record.shortcutCount, key) ||
        record.shortcutCount > DWORD(kMaxShortcuts))
        return 0;
    for (DWORD i = 0; i < record.shortcutCount; ++i) {
        char target[32], name[32];
        std::snprintf(target, sizeof target, "Shortcut%lu", static_cast<unsigned long>(i + 1));
        std::snprintf(name, sizeof name, "Shortcut%luName", static_cast<unsigned long>(i + 1));
        // Value names count from 1 and array slots from 0, so slot 0 holds Shortcut1 and
        // Shortcut1Name.
        if (!RegReadText(target, record.targets[i], kTargetRoom, key) ||
            !RegReadText(name, record.names[i], kNameRoom, key))
            return 0;
    }
    return 1;
}

void RunProjectAction(const ProjectRecord& r) {
    // For a record filled by ReadProjectRecord the count is at most ten, so an int holds it.
    int count = int(r.shortcutCount);
    switch (r.install) {
    case kActionRemove:
        // Shortcuts are removed before ForgetProject runs. ShortcutUsedByOtherProject needs
        // ActiveProject to skip the project being removed; if that value were deleted first, the
        // check would return 0 and every listed file would be deleted.
        RemoveDesktopShortcuts(count, r.names);
        ForgetProject(r.name);
        RestoreDesktopMetrics();
        break;
    case kActionCreateAndApply:
        CreateDesktopShortcuts(count, r.targets, r.names);
        ApplyTvMetrics();
        break;
    case kActionCreate:
        CreateDesktopShortcuts(count, r.targets, r.names);
        break;
    case kActionApply:
        ApplyTvMetrics();
        break;
    case kActionRestore:
        RestoreDesktopMetrics();
        break;
    default:
        break;
    }
}
