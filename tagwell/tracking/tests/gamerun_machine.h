// A machine for whole game runs with real processes: the component modules,
// the sample game in C:\Games, the suite installed by its installation, and
// helpers to start the session and programs, read the status values, the
// game's log and the display mode.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

namespace gamerun_test {

using vyx::testing::DescriptionBuilder;

constexpr const char* kGamePath = "C:\\Games\\samplegame.exe";
constexpr const char* kGameExe = "samplegame.exe";
constexpr const char* kDesktopMode = "1024x768x32";
constexpr const char* kGameMode = "800x600x16";

// The default machine with its clock 10 times faster (a notice of 3.5 s
// stands for 350 ms; a game gets 600 ms to end, time enough for a process
// under the sanitizers) and what a game run needs.
DescriptionBuilder GameRunDescription();

struct ToolResult {
    int code = -1;
    std::string out, err;
};

class GameRunMachine {
public:
    explicit GameRunMachine(const DescriptionBuilder& description = GameRunDescription());
    ~GameRunMachine();

    const vyx::testing::TestMachine& Machine() const { return machine_; }
    // Runs the installation from the build's folder; true when it succeeded.
    bool Install();
    // vyxmachine or vyxsm, run as a person runs them.
    ToolResult Tool(const std::string& tool, const std::vector<std::string>& args);
    // Starts a program of the machine; its process identifier (0 on failure).
    // uiScript, when given, drives its boxes and dialogs.
    DWORD Start(const std::string& commandLine, const std::string& uiScript = "");
    void Kill(DWORD processId);
    bool Running(const char* exeName);

    // A game tag for the sample game holding the game's mode; with
    // autoRestore and enable as given.
    void AddGameTag(bool autoRestore, bool enable);
    void SetDisplayMode(const char* mode);  // "800x600x16"
    std::string DisplayMode();
    // The sample game's options (samplegame.ini).
    void SetGameOption(const char* key, int value);
    // The modes the sample game saw at each start, in order.
    std::vector<std::string> GameStarts();

    std::string StatusText(const char* name);
    DWORD StatusNumber(const char* name, DWORD missing = 0xDEAD);
    void WriteStatusNumber(const char* name, DWORD value);
    HWND DaemonWindow();

private:
    vyx::testing::TestMachine machine_;
    std::vector<std::string> scripts_;
    int toolRuns_ = 0;
};

// Polls until the condition holds. The limit only guards against a hang: a
// busy machine (sanitizers, other builds) may take many seconds for a step.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(90));

}  // namespace gamerun_test
