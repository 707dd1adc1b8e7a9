/*
 * Tests the two application kinds against a TestMachine. The first is a library app, whose fixture
 * module records its start-up and exit counts as registry values under kKey. The second is a
 * program app, whose RunProgram runs InitInstance, the message loop and ExitInstance, and then
 * reports the exit code.
 */
#include <gtest/gtest.h>

#include "framework.h"
#include "testing/test_machine.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

const char kKey[] = "Software\\VyxTest";
const char kModule[] = "C:\\VYXTEST\\fwapp.dll";

DescriptionBuilder WithFixtureModule() {
    return DescriptionBuilder().Install(kModule, "fwapp.dll");
}

// Returns 0 when the key or the value is missing, so a count that was never recorded reads as
// zero.
DWORD ReadNumber(const char* name) {
    HKEY key = nullptr;
    DWORD value = 0, size = sizeof value;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size))
        value = 0;
    RegCloseKey(key);
    return value;
}

void WriteNumber(const char* name, DWORD value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

}  // namespace

TEST(LibraryApp, StartsOnLoadAndExitsOnUnload) {
    TestMachine m(WithFixtureModule());
    HMODULE module = LoadLibraryA(kModule);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ReadNumber("Starts"), 1u);
    EXPECT_EQ(ReadNumber("Exits"), 0u);
    // The result goes through a plain function pointer type on its way to the exported function's
    // signature.
    auto instanceOf = reinterpret_cast<HINSTANCE (*)()>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "FixtureInstance")));
    ASSERT_NE(instanceOf, nullptr);
    EXPECT_EQ(instanceOf(), module);

    // A second load only counts a reference: no second start-up.
    ASSERT_EQ(LoadLibraryA(kModule), module);
    EXPECT_EQ(ReadNumber("Starts"), 1u);
    FreeLibrary(module);
    EXPECT_EQ(ReadNumber("Exits"), 0u);
    FreeLibrary(module);
    EXPECT_EQ(ReadNumber("Exits"), 1u);
}

TEST(LibraryApp, FailedStartFailsTheLoad) {
    TestMachine m(WithFixtureModule());
    // With FailStart set, the start-up still counts once, but LoadLibraryA returns null and the
    // module is not left loaded.
    WriteNumber("FailStart", 1);
    EXPECT_EQ(LoadLibraryA(kModule), nullptr);
    EXPECT_EQ(ReadNumber("Starts"), 1u);
    EXPECT_EQ(GetModuleHandleA(kModule), nullptr);
}

namespace {

// Closes itself as soon as the loop runs; its end quits with code 5.
class CClosingWindow : public CWindowBase {
protected:
    void OnDestroy() override { PostQuitMessage(5); }
};

class CLoopApp : public CProgramApp {
public:
    explicit CLoopApp(bool start) : start_(start) {}
    BOOL InitInstance() override {
        if (!start_) return FALSE;
        RECT r{0, 0, 100, 100};
        if (!window_.CreateEx(0, nullptr, "loop", WS_POPUP, r, nullptr, 0)) return FALSE;
        SetMainWindow(&window_);
        // The message is posted, not sent, so the close happens only once RunProgram's loop runs;
        // destroying the window then posts quit code 5.
        PostMessageA(window_, WM_CLOSE, 0, 0);
        return TRUE;
    }
    int ExitInstance() override {
        exited_ = true;
        // A failed start adds 40, so the test can tell that ExitInstance's value became
        // RunProgram's result.
        return CProgramApp::ExitInstance() + (start_ ? 0 : 40);
    }
    bool exited_ = false;

private:
    bool start_;
    CClosingWindow window_;
};

}  // namespace

TEST(ProgramApp, RunsItsLoopUntilQuitAndReturnsTheExitCode) {
    TestMachine m;
    char name[] = "prog", a[] = "\\\\.\\Display2", b[] = "two";
    char* argv[] = {name, a, b};
    CLoopApp app(true);
    EXPECT_EQ(app.RunProgram(3, argv), 5);
    EXPECT_TRUE(app.exited_);
    // The command line is the arguments after the program name, joined by spaces and kept as
    // given.
    EXPECT_EQ(app.CommandLine(), "\\\\.\\Display2 two");
    EXPECT_EQ(app.Instance(), GetModuleHandleA(nullptr));
}

TEST(ProgramApp, FailedStartSkipsTheLoop) {
    TestMachine m;
    char name[] = "prog";
    char* argv[] = {name};
    CLoopApp app(false);
    EXPECT_EQ(app.RunProgram(1, argv), 40);
    EXPECT_TRUE(app.exited_);
    EXPECT_EQ(app.CommandLine(), "");
}
