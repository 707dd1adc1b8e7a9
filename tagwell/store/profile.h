// The four functions through which Tagwell reads and writes its profile file
// and setting files. Each returns 1 on success and 0 on failure, and shows the
// damaged-files warning itself on every failure, including a value read back
// equal to the caller's default.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "win32.h"

// The key of one slot of a tag list: the key word directly followed by the
// slot number ("Tag0", "Remove12").
struct SlotKey {
    char text[32];
    SlotKey(const char* word, int slot) { std::snprintf(text, sizeof text, "%s%d", word, slot); }
    operator const char*() const { return text; }
};

int ProfileWriteInt(const char* section, const char* key, int value, const char* file);
int ProfileWriteString(const char* section, const char* key, const char* text, const char* file);
// *out always receives the number read (the default when the key is absent).
int ProfileReadInt(const char* section, const char* key, int defaultValue, const char* file,
                   int* out);
// Reads at most size-1 characters (the default when the key is absent).
int ProfileReadString(const char* section, const char* key, const char* defaultText, char* buffer,
                      DWORD size, const char* file);

// The warning box: string 302 of Tagwell's string table, no owner,
// system-modal, warning icon, OK. The file, when given, is remembered.
void ShowDamagedFilesWarning(const char* file = nullptr);
// The warning's text in the machine's language.
std::string DamagedFilesText();
// How many warnings this process has shown (or has deferred), so that a
// program without a person at the screen can say so itself.
int DamagedFilesWarningsShown();
// The files named by the warnings so far, each once, in order.
std::vector<std::string> DamagedFilesNamed();

// What the store did that a person should hear of although nothing failed
// (a file kept aside); a program takes them to show them.
void AddStoreNotice(const std::string& notice);
std::vector<std::string> TakeStoreNotices();

// While one lives on a thread, warnings are held back; when the outermost one
// ends, one warning is shown for all of them. Made before a cross-process
// claim, so that no box waits for a person while the claim is held.
class DeferDamagedFilesWarning {
public:
    DeferDamagedFilesWarning();
    ~DeferDamagedFilesWarning();
    DeferDamagedFilesWarning(const DeferDamagedFilesWarning&) = delete;
    DeferDamagedFilesWarning& operator=(const DeferDamagedFilesWarning&) = delete;
};

// The module whose string table holds the warning: tagwell.dll sets its own
// instance when it loads; a program that links the store carries the table
// itself (null, the default, is the program).
void SetStoreStringModule(HINSTANCE module);

// Whether a file name read from a profile names a file directly inside the
// directory it is looked up in: no folder, drive or parent step, and nothing
// Windows refuses in a file name.
bool IsPlainFileName(const char* name);
