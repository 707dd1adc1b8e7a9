// vyxsm: the Setting Manager's tag store from the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"

namespace {

// The same text serves two cases. For --help it goes to stdout with exit 0. For any bad command
// line it goes to stderr with kBadUsage. The exit codes listed here must stay in step with
// ExitCode in commands.h.
constexpr const char* kUsage =
    "usage: vyxsm [--device NAME] [--game|--normal] COMMAND [ARGUMENTS]\n"
    "  list                  the normal tags and the game tags\n"
    "  show TAG              a tag's stored settings as a tree\n"
    "  save TAG              save the current settings into TAG (a new normal tag\n"
    "                        when no tag has that name)\n"
    "  load TAG              load TAG and apply it to the display adapter\n"
    "  add-game TAG EXE      add a game tag for the executable EXE, holding the\n"
    "                        current settings\n"
    "  enable TAG            apply the game tag when its game starts\n"
    "  disable TAG           leave the game alone\n"
    "  ask TAG               ask before applying the game tag when its game starts\n"
    "  auto TAG              apply the game tag without asking (the default)\n"
    "  rename TAG NEWNAME\n"
    "  remove TAG\n"
    "  diff TAG              which items of TAG differ from the current settings, one\n"
    "                        line each: component, item, stored value, current value\n"
    "                        (tab-separated); exit code 7 when any differs\n"
    "  status                where the game run stands\n"
    "  recover               close a game run whose game is gone: the settings from\n"
    "                        before the game are applied again\n"
    "  merge [INSTALL_DIR]   append the installation's default game tags that the\n"
    "                        game list lacks and upgrade the stored settings to the\n"
    "                        installed component versions (default: the adapter's\n"
    "                        utility directory)\n"
    "--device names the display device (default: the primary display); --game and\n"
    "--normal choose the list when both hold TAG. Tag names ignore case.\n"
    "Works on the machine named by $VYX_MACHINE, or the default machine.\n"
    "exit codes: 0 ok, 1 the store or a component failed, 2 bad usage,\n"
    "            3 no such tag, name taken or refused, 4 display device not usable,\n"
    "            5 a file of the store is damaged (shown with its name),\n"
    "            6 the output could not be written, 7 diff: the tag differs,\n"
    "            70 the machine cannot be opened\n";

// Usage returns directly, without Prepare or Finish. A bad command line therefore touches no store
// and skips the output check.
int Usage() {
    std::fputs(kUsage, stderr);
    return vyxsm::kBadUsage;
}

// Takes the options in front of the command; false on a bad one.
bool TakeOptions(std::vector<std::string>& args, vyxsm::Options& options) {
    // Options are taken only while the front argument starts with "--". Once the command name is
    // reached, later "--" words stay as the command's arguments. Of --game and --normal, the last
    // one given wins. A --device with nothing after it counts as a bad option, and so does an
    // unknown option.
    while (!args.empty() && args.front().starts_with("--")) {
        std::string option = args.front();
        args.erase(args.begin());
        if (option == "--game") {
            options.lists = vyxsm::Lists::Game;
        } else if (option == "--normal") {
            options.lists = vyxsm::Lists::Normal;
        } else if (option == "--device" && !args.empty()) {
            options.device = args.front();
            args.erase(args.begin());
        } else {
            return false;
        }
    }
    return true;
}

using Arguments = std::vector<std::string>;

// A command accepts from arguments up to arguments plus optional words after its name. For
// example, merge has 0 and 1, so it takes zero or one.
struct Command {
    const char* name;
    size_t arguments;
    size_t optional;  // arguments that may follow
    int (*run)(const vyxsm::Options&, const Arguments&);
};

// Names are matched exactly and in table order. The lambdas capture nothing, so they convert to
// the plain function pointer in Command. Commands whose lambda ignores Options are not affected by
// --device, --game or --normal.
constexpr Command kCommands[] = {
    {"list", 0, 0, [](const vyxsm::Options&, const Arguments&) { return vyxsm::ListTags(); }},
    {"show", 1, 0,
     [](const vyxsm::Options& o, const Arguments& a) { return vyxsm::ShowTag(o, a[0]); }},
    {"save", 1, 0,
     [](const vyxsm::Options& o, const Arguments& a) { return vyxsm::SaveTag(o, a[0]); }},
    {"load", 1, 0,
     [](const vyxsm::Options& o, const Arguments& a) { return vyxsm::LoadTag(o, a[0]); }},
    {"add-game", 2, 0,
     [](const vyxsm::Options&, const Arguments& a) { return vyxsm::AddGame(a[0], a[1]); }},
    {"enable", 1, 0,
     [](const vyxsm::Options&, const Arguments& a) {
         // enable and disable set only the enable flag. The nullopt leaves auto-restore as stored.
         return vyxsm::SetGameFlags(a[0], true, std::nullopt);
     }},
    {"disable", 1, 0,
     [](const vyxsm::Options&, const Arguments& a) {
         return vyxsm::SetGameFlags(a[0], false, std::nullopt);
     }},
    {"ask", 1, 0,
     [](const vyxsm::Options&, const Arguments& a) {
         // ask and auto set only auto-restore, leaving the enable flag as stored.
         return vyxsm::SetGameFlags(a[0], std::nullopt, false);
     }},
    {"auto", 1, 0,
     [](const vyxsm::Options&, const Arguments& a) {
         return vyxsm::SetGameFlags(a[0], std::nullopt, true);
     }},
    {"rename", 2, 0,
     [](const vyxsm::Options& o, const Arguments& a) { return vyxsm::RenameTag(o, a[0], a[1]); }},
    {"status", 0, 0, [](const vyxsm::Options&, const Arguments&) { return vyxsm::ShowGameRun(); }},
    {"recover", 0, 0, [](const vyxsm::Options&, const Arguments&) { return vyxsm::RecoverRun(); }},
    {"diff", 1, 0,
     [](const vyxsm::Options& o, const Arguments& a) { return vyxsm::DiffTag(o, a[0]); }},
    {"remove", 1, 0,
     [](const vyxsm::Options& o, const Arguments& a) { return vyxsm::RemoveTag(o, a[0]); }},
    {"merge", 0, 1,
     [](const vyxsm::Options&, const Arguments& a) {
         // Without an argument an empty string is passed, which MergeDefaults replaces with the
         // adapter's utility directory.
         return vyxsm::MergeDefaults(a.empty() ? std::string() : a[0]);
     }},
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is recognised only as the very first word. After an option, "--help" reaches
    // TakeOptions and is rejected as unknown. Finish still runs, so usage text that cannot be
    // written gives kOutputFailed.
    if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
        std::fputs(kUsage, stdout);
        return vyxsm::Finish(vyxsm::kOk);
    }
    vyxsm::Options options;
    // Both a bad option and an empty command line end here. For example, "vyxsm --game" has no
    // command left after its option.
    if (!TakeOptions(args, options) || args.empty()) return Usage();
    std::string name = args.front();
    args.erase(args.begin());
    for (const Command& command : kCommands) {
        if (name != command.name) continue;
        // For example, "show" with no tag gives 0 < 1, and "merge a b" gives 2 > 0 + 1; both print
        // the usage.
        if (args.size() < command.arguments || args.size() > command.arguments + command.optional)
            return Usage();
        // Prepare must run before the command, since it sets the device paths and seeds the
        // profile. If it fails, the command is skipped, but Finish still reports the store's state
        // with Prepare's code.
        int code = vyxsm::Prepare(options);
        if (code == vyxsm::kOk) code = command.run(options, args);
        return vyxsm::Finish(code);
    }
    // No command in the table has this name.
    return Usage();
}
