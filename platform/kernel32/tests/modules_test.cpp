/*
 * Registers a builtin module "probe.dll" with two exports, one without an OS mask and one limited
 * to NT4 and 2000. It then checks that every OS finds the module by base name or by system path,
 * and offers each export only where its mask allows.
 */
#include <gtest/gtest.h>

#include "kernel32/builtin_modules.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {
LONG_PTR WINAPI Probe() { return 42; }
// The registration is a static object, so it is made before any test in this file runs; only
// "NtOnly" carries an OS mask.
vyx::kernel32::BuiltinExportRegistration g_probe(
    "probe.dll", {{"Everywhere", vyx::kernel32::AsFarProc(&Probe)},
                  {"NtOnly", vyx::kernel32::AsFarProc(&Probe),
                   vyx::kernel32::kOsNT4 | vyx::kernel32::kOs2000}});
}  // namespace

TEST(BuiltinModules, FoundByNameWhereTheOsHasThem) {
    struct Case {
        const char* os;
        bool ntOnlyFound;
    } cases[] = {{"95", false}, {"98", false}, {"Me", false}, {"NT4", true}, {"2000", true}};
    for (const Case& c : cases) {
        TestMachine m(DescriptionBuilder().Os(c.os));
        HMODULE h = GetModuleHandleA("PROBE.DLL");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GetModuleHandleA("probe"), h);
        EXPECT_EQ(GetModuleHandleA("C:\\WINDOWS\\SYSTEM\\Probe.dll"), h);
        EXPECT_NE(GetProcAddress(h, "Everywhere"), nullptr);
        SetLastError(0xdeadbeef);
        // On the 9x OSes the "NtOnly" lookup fails with ERROR_PROC_NOT_FOUND, just as for an
        // export that does not exist.
        EXPECT_EQ(GetProcAddress(h, "NtOnly") != nullptr, c.ntOnlyFound) << c.os;
        if (!c.ntOnlyFound) {
            EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
        }
    }
    SetLastError(0xdeadbeef);
    EXPECT_EQ(GetModuleHandleA("nosuch.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}
