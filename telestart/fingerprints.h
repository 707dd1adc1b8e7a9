// Windows of the Display control panel and of the TV page module, told
// apart by the classes and control identifiers of their direct children.
#pragma once

#include <cstddef>
#include <functional>

#include "win32.h"

// A control identifier that any child of the class matches: only the
// class's presence counts.
constexpr int kAnyControlId = -1;

struct FingerprintPair {
    const char* className;
    int controlId;
};

struct Fingerprint {
    const FingerprintPair* pairs;
    size_t count;
};

extern const Fingerprint kOpenTvPage;
extern const Fingerprint kBackgroundPageOlder;
extern const Fingerprint kBackgroundPageNewer;
extern const Fingerprint kSettingsPage;
extern const Fingerprint kPropertySheetFrame;

// True when, for every pair, one direct child of the window has that class
// (ignoring case, as class names do) and that control identifier.
bool MatchesFingerprint(HWND window, const Fingerprint& fingerprint);

bool HasClass(HWND window, const char* className);

// Calls visit(topLevel, child) for every child dialog ("#32770") of every
// top-level dialog, in z-order, until it answers true; answers that pair,
// or two nulls.
struct DialogPair {
    HWND topLevel = nullptr;
    HWND child = nullptr;
};
DialogPair FindChildDialog(const std::function<bool(HWND topLevel, HWND child)>& visit);

// The first direct child dialog of the window that matches, or null.
HWND FindChildDialogOf(HWND topLevel, const Fingerprint& fingerprint);

// The first top-level dialog for which accept answers true, or null.
HWND FindTopLevelDialog(const std::function<bool(HWND topLevel)>& accept);
