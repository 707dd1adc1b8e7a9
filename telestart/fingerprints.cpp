/*
 * Recognises dialog windows by the classes and control identifiers of their direct children, then
 * finds such dialogs among the top-level windows. Each fingerprint is a fixed table of
 * class/identifier pairs that Of wraps as a pointer and a count. MatchesFingerprint asks HasChild
 * about each pair in turn. The search functions first take a snapshot of the top-level dialogs
 * through EnumWindows, then test them and, where asked, the child dialogs one level below. Class
 * names are compared without regard to case.
 */
#include "fingerprints.h"

#include <vector>

namespace {

// Class of both the top-level dialogs collected and the child dialogs searched below them.
constexpr const char* kDialogClass = "#32770";

constexpr FingerprintPair kOpenTvPagePairs[] = {
    {"Button", 273}, {"ComboBox", 270}, {"Static", 275}, {"Button", 1218}, {"Button", 1623}};
constexpr FingerprintPair kBackgroundOlderPairs[] = {
    {"BackgroundPreview", 1108}, {"ListBox", 1100}, {"ListBox", 1101}};
constexpr FingerprintPair kBackgroundNewerPairs[] = {
    {"BackgroundPreview2", kAnyControlId}, {"SysListView32", kAnyControlId}};
constexpr FingerprintPair kSettingsPagePairs[] = {
    {"Button", 1217},  {"ComboBox", 1807},          {"Static", 1206},
    {"Button", 1218},  {"msctls_trackbar32", 1808}, {"Button", 1805}};
constexpr FingerprintPair kSheetFramePairs[] = {
    {"Button", 1}, {"Button", 2}, {"Button", 12321}, {"Button", 9}, {"SysTabControl32", 12320}};

// N is deduced from the array, so the count always equals the table's length; the tables have
// static storage, so the pointer stays valid.
template <size_t N>
constexpr Fingerprint Of(const FingerprintPair (&pairs)[N]) {
    return {pairs, N};
}

bool HasChild(HWND window, const FingerprintPair& pair) {
    // GW_CHILD then GW_HWNDNEXT visits direct children only, in z-order, so controls of a
    // grandchild are never reached; several children of one class are fine as long as one of them
    // has the identifier.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (HasClass(child, pair.className) &&
            (pair.controlId == kAnyControlId || GetDlgCtrlID(child) == pair.controlId))
            return true;
    }
    return false;
}

// Top-level windows are taken first and walked after: the walk sends no
// message, but the list may change while it runs.
BOOL CALLBACK CollectDialog(HWND window, LPARAM list) {
    if (HasClass(window, kDialogClass)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    // TRUE keeps the enumeration going, so every top-level dialog is collected.
    return TRUE;
}

std::vector<HWND> TopLevelDialogs() {
    std::vector<HWND> dialogs;
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

}  // namespace

const Fingerprint kOpenTvPage = Of(kOpenTvPagePairs);
const Fingerprint kBackgroundPageOlder = Of(kBackgroundOlderPairs);
const Fingerprint kBackgroundPageNewer = Of(kBackgroundNewerPairs);
const Fingerprint kSettingsPage = Of(kSettingsPagePairs);
const Fingerprint kPropertySheetFrame = Of(kSheetFramePairs);

bool HasClass(HWND window, const char* className) {
    char name[64] = "";
    // A zero return, as for a window that no longer exists, answers false; names longer than 63
    // characters are cut to fit the buffer before the comparison, and e.g. "LISTBOX" equals
    // "ListBox".
    return GetClassNameA(window, name, sizeof name) > 0 && lstrcmpiA(name, className) == 0;
}

bool MatchesFingerprint(HWND window, const Fingerprint& fingerprint) {
    // A fingerprint with count 0 matches any window.
    for (size_t i = 0; i < fingerprint.count; ++i)
        if (!HasChild(window, fingerprint.pairs[i])) return false;
    return true;
}

DialogPair FindChildDialog(const std::function<bool(HWND, HWND)>& visit) {
    for (HWND top : TopLevelDialogs()) {
        for (HWND child = GetWindow(top, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            // Top-level dialogs are tried in enumeration order and, within each, children in
            // z-order; the first pair visit accepts wins.
            if (HasClass(child, kDialogClass) && visit(top, child)) return {top, child};
        }
    }
    return {};
}

HWND FindChildDialogOf(HWND topLevel, const Fingerprint& fingerprint) {
    for (HWND child = GetWindow(topLevel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Unlike FindChildDialog, only the given window's direct children are searched, with no
        // top-level snapshot.
        if (HasClass(child, kDialogClass) && MatchesFingerprint(child, fingerprint)) return child;
    }
    return nullptr;
}

HWND FindTopLevelDialog(const std::function<bool(HWND)>& accept) {
    // The accept callback sees each top-level dialog of the snapshot until it answers true.
    for (HWND top : TopLevelDialogs())
        if (accept(top)) return top;
    return nullptr;
}
