// The commands of vyxsm, each a few calls into the setting store. Every
// command prints what it did on stdout and any problem on stderr, and returns
// one of the exit codes below.
#pragma once

#include <optional>
#include <string>

class TagList;

namespace vyxsm {

enum ExitCode {
    kOk = 0,
    kStoreFailed = 1,   // the store or a component module failed (files may be damaged)
    kBadUsage = 2,
    kBadTag = 3,        // no such tag, name taken, ambiguous, or a name the store refuses
    kNoDevice = 4,      // the display device's driver does not answer
    kDamaged = 5,       // a file of the store is damaged (what could be read was used)
    kOutputFailed = 6,  // the output could not be written
    kDiffers = 7,       // diff: the tag holds other values than the current settings
    kNoMachine = 70,    // the machine cannot be opened (said by the platform)
};

// Which list a tag name is looked up in.
enum class Lists { Both, Game, Normal };

struct Options {
    std::string device;  // empty: the primary display
    Lists lists = Lists::Both;
};

// A tag as a command found it.
struct FoundTag {
    bool isGame = false;
    int slot = -1;
    std::string name;
    std::string settingFile;
};

// Says the message on stderr ("vyxsm: ...") and returns the code.
int Fail(int code, const std::string& message);
std::string Quoted(const std::string& text);
// Finds a tag by name in the lists asked for; kOk, or the failure said.
int FindTag(const TagList& list, Lists lists, const std::string& name, FoundTag& found);

// Sets the process-wide paths for the device and seeds a fresh profile.
int Prepare(const Options& options);

// Says what the store kept aside and which of its files are damaged, and
// checks that the output was written; the exit code to return.
int Finish(int code);

int ListTags();
int ShowTag(const Options& options, const std::string& name);
int SaveTag(const Options& options, const std::string& name);
int LoadTag(const Options& options, const std::string& name);
int AddGame(const std::string& name, const std::string& exe);
// Sets what is given of a game tag's enable and auto-restore flags.
int SetGameFlags(const std::string& name, std::optional<bool> enable,
                 std::optional<bool> autoRestore);
int RenameTag(const Options& options, const std::string& name, const std::string& newName);
int RemoveTag(const Options& options, const std::string& name);
// Which items of the tag differ from the current settings (diff.cpp).
int DiffTag(const Options& options, const std::string& name);
// The game run (gamerun.cpp).
int ShowGameRun();
int RecoverRun();
// The default game list merge (merge.cpp); an empty installDir stands for the
// adapter's utility directory.
int MergeDefaults(const std::string& installDir);

}  // namespace vyxsm
