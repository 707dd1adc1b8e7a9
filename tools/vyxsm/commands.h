// The commands of vyxsm, each a few calls into the setting store. Every
// command prints what it did on stdout and any problem on stderr, and returns
// one of the exit codes below.
#pragma once

#include <string>

namespace vyxsm {

enum ExitCode {
    kOk = 0,
    kStoreFailed = 1,   // the store or a component module failed (files may be damaged)
    kBadUsage = 2,
    kBadTag = 3,        // no such tag, name taken, ambiguous, or a name the store refuses
    kNoDevice = 4,      // the display device's driver does not answer
};

// Which list a tag name is looked up in.
enum class Lists { Both, Game, Normal };

struct Options {
    std::string device;  // empty: the primary display
    Lists lists = Lists::Both;
};

// Sets the process-wide paths for the device and seeds a fresh profile.
int Prepare(const Options& options);

int ListTags();
int ShowTag(const Options& options, const std::string& name);
int SaveTag(const Options& options, const std::string& name);
int LoadTag(const Options& options, const std::string& name);
int AddGame(const std::string& name, const std::string& exe);
int EnableGame(const std::string& name, bool enable);
int RenameTag(const Options& options, const std::string& name, const std::string& newName);
int RemoveTag(const Options& options, const std::string& name);

}  // namespace vyxsm
