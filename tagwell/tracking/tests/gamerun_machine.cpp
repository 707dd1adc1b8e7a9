/*
 * Implements GameRunMachine's helpers in two worlds: tools run on the host through fork and execv
 * with VYX_MACHINE pointing at this machine's root, while programs, display modes, registry status
 * values and the sample game's ini and log files go through the Windows calls of the machine.
 * Every status helper builds a fresh DisplayDeviceContext and StatusValues per call, so nothing is
 * cached between reads. The constructor prepares the status paths before any helper runs, and the
 * destructor stops the session, kills leftover game processes and deletes the UI scripts that
 * Start wrote.
 */
#include "gamerun_machine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "keysentry/keysentry.h"
#include "machine/paths.h"
#include "paths.h"
#include "processlookup.h"
#include "profileseed.h"
#include "statusvalues.h"
#include "taglist.h"

namespace gamerun_test {

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadHostFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives the "WxHxB" form, for example 1024, 768 and 32 become "1024x768x32", the same form
// kDesktopMode uses and SetDisplayMode parses.
std::string Modes(const DEVMODEA& mode) {
    return std::to_string(mode.dmPelsWidth) + "x" + std::to_string(mode.dmPelsHeight) + "x" +
           std::to_string(mode.dmBitsPerPel);
}

std::string GameFolderFile(const char* name) { return std::string("C:\\Games\\") + name; }

}  // namespace

DescriptionBuilder GameRunDescription() {
    DescriptionBuilder d;
    d.Set("machine", "clock_scale", "10");
    for (const char* module : {"vyxudisp.dll", "vyxut3d.dll", "vyxupage.dll"})
        d.Install(std::string("C:\\Program Files\\Vyx\\utility\\") + module, module);
    d.Install(kGamePath, "samplegame.exe");
    return d;
}

GameRunMachine::GameRunMachine(const DescriptionBuilder& description) : machine_(description) {
    // Must run before any status read or write, because StatusValues fails every call while
    // StatusKeyPath is empty.
    InitStatusPaths("");
}

GameRunMachine::~GameRunMachine() {
    Tool("vyxmachine", {"stop"});
    DWORD pid = 0;
    while (tracking::IsProgramRunning(kGameExe, &pid)) Kill(pid);
    for (const std::string& script : scripts_) std::remove(script.c_str());
}

bool GameRunMachine::Install() {
    std::string setup =
        vyx::machine::WindowsPathForHost(vyx::testing::BuiltBinaryDir() / "vyxsetup.exe");
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(setup.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return false;
    WaitForSingleObject(started.hProcess, INFINITE);
    // Starts at 1 so that a failed GetExitCodeProcess counts as a failed installation. The fresh
    // profile is seeded even then.
    DWORD code = 1;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    SeedFreshProfile();
    return code == 0;
}

ToolResult GameRunMachine::Tool(const std::string& tool, const std::vector<std::string>& args) {
    // Files of their own: programs a tool starts keep writing to its output.
    std::string run = std::to_string(++toolRuns_);
    fs::path out = machine_.Root() / ("tool" + run + ".out");
    fs::path err = machine_.Root() / ("tool" + run + ".err");
    pid_t pid = fork();
    if (pid == 0) {
        setenv("VYX_MACHINE", machine_.Root().c_str(), 1);
        // The child must not inherit a UI script that was meant for a program started through
        // Start.
        unsetenv("VYX_UI_SCRIPT");
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        std::string path = (vyx::testing::BuiltBinaryDir() / tool).string();
        // Copies the arguments so that argv points at writable strings that stay alive until
        // execv.
        std::vector<std::string> copy = args;
        std::vector<char*> argv{path.data()};
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Reached only when execv fails; 127 then shows up as the tool's exit code.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports -1 instead of an exit status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadHostFile(out), ReadHostFile(err)};
}

DWORD GameRunMachine::Start(const std::string& commandLine, const std::string& uiScript) {
    // The script file keeps its own number and lives until the destructor. The variable is set
    // only around CreateProcessA, so later programs do not inherit it.
    if (!uiScript.empty()) {
        fs::path script = machine_.Root() / ("ui-" + std::to_string(scripts_.size()) + ".txt");
        std::ofstream(script) << uiScript;
        scripts_.push_back(script.string());
        setenv("VYX_UI_SCRIPT", script.c_str(), 1);
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    // CreateProcessA takes a writable command line, so the caller's string is copied.
    std::string command = commandLine;
    BOOL ok = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &started);
    unsetenv("VYX_UI_SCRIPT");
    if (!ok) return 0;
    // Only the process identifier is kept; Kill opens the process again by that identifier.
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return started.dwProcessId;
}

void GameRunMachine::Kill(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
    if (!process) return;
    TerminateProcess(process, 9);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    // Afterwards waits until the lookup no longer reports this identifier as samplegame.exe. For
    // any other program this returns once the lookup finds no game or a different one.
    WaitUntil([&] {
        DWORD pid = 0;
        return !tracking::IsProgramRunning(kGameExe, &pid) || pid != processId;
    });
}

bool GameRunMachine::Running(const char* exeName) {
    return tracking::IsProgramRunning(exeName, nullptr) != 0;
}

void GameRunMachine::AddGameTag(bool autoRestore, bool enable) {
    std::string desktop = DisplayMode();
    // The tag captures whatever mode is current, so the game mode is set first and the earlier
    // desktop mode is put back afterwards.
    SetDisplayMode(kGameMode);
    TagList list;
    ASSERT_TRUE(list.Open(CurrentDeviceName().c_str()));
    int slot = -1;
    ASSERT_TRUE(list.AddTag(true, "Sample", kGameExe, true, &slot));
    ASSERT_TRUE(list.CaptureCurrentSettings(CurrentDeviceName().c_str(), true, slot));
    ASSERT_TRUE(list.UpdateGameTagStatus(slot, enable, autoRestore, 'A'));
    SetDisplayMode(desktop.c_str());
}

void GameRunMachine::SetDisplayMode(const char* mode) {
    DEVMODEA wanted = {};
    wanted.dmSize = sizeof wanted;
    unsigned long width = 0, height = 0, bits = 0;
    // Fields that fail to parse stay 0.
    std::sscanf(mode, "%lux%lux%lu", &width, &height, &bits);
    wanted.dmPelsWidth = DWORD(width);
    wanted.dmPelsHeight = DWORD(height);
    wanted.dmBitsPerPel = DWORD(bits);
    wanted.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    ASSERT_EQ(ChangeDisplaySettingsA(&wanted, CDS_UPDATEREGISTRY), DISP_CHANGE_SUCCESSFUL) << mode;
}

std::string GameRunMachine::DisplayMode() {
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return Modes(mode);
}

void GameRunMachine::SetGameOption(const char* key, int value) {
    WritePrivateProfileStringA("Game", key, std::to_string(value).c_str(),
                               GameFolderFile("samplegame.ini").c_str());
}

std::vector<std::string> GameRunMachine::GameStarts() {
    std::string log = GameFolderFile("samplegame.log");
    std::vector<std::string> modes;
    UINT count = GetPrivateProfileIntA("Starts", "Count", 0, log.c_str());
    for (UINT i = 1; i <= count; ++i) {
        char line[128] = "";
        GetPrivateProfileStringA("Starts", ("Start" + std::to_string(i)).c_str(), "", line,
                                 sizeof line, log.c_str());
        std::string text = line;
        // Keeps the text after the first space. A line without a space is kept whole, because npos
        // plus 1 wraps to 0. A missing log gives Count 0 and an empty list.
        modes.push_back(text.substr(text.find(' ') + 1));
    }
    return modes;
}

std::string GameRunMachine::StatusText(const char* name) {
    DisplayDeviceContext context;
    char text[kFullNameSize] = "";
    // A missing key, a missing value or an empty text all read as "(unreadable)".
    if (!StatusValues(context).ReadText(name, text, sizeof text)) return "(unreadable)";
    return text;
}

DWORD GameRunMachine::StatusNumber(const char* name, DWORD missing) {
    DisplayDeviceContext context;
    DWORD value = 0;
    // The default of 0xDEAD lets a missing value differ from a stored 0.
    return StatusValues(context).ReadNumber(name, value) ? value : missing;
}

void GameRunMachine::WriteStatusNumber(const char* name, DWORD value) {
    DisplayDeviceContext context;
    StatusValues(context).WriteNumber(name, value);
}

HWND GameRunMachine::DaemonWindow() { return FindWindowA(kDaemonClass, nullptr); }

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the clock, so it is tested at least once even with a zero
    // limit. It is then polled every 5 ms.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace gamerun_test
