#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "kernel32/profile_control.h"
#include "kernel32/profile_names.h"
#include "testing/host_files.h"
#include "testing/test_machine.h"
#include "win32.h"

using vyx::testing::TestMachine;

namespace {

constexpr const char* kIni = "C:\\WINDOWS\\shared.ini";

std::string Read(const char* section, const char* key) {
    char buffer[64];
    GetPrivateProfileStringA(section, key, "missing", buffer, sizeof buffer, kIni);
    return buffer;
}

// Runs `body` in a child process; its result is the child's exit status.
template <typename Body>
pid_t Spawn(Body body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(ProfileCache, SeesEveryChangeOfAnotherProcess) {
    TestMachine m;
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "AAAA", kIni));
    EXPECT_EQ(Read("S", "k"), "AAAA");
    // Same size, written at once by another process.
    pid_t child = Spawn([] { return WritePrivateProfileStringA("S", "k", "BBBB", kIni) ? 0 : 1; });
    ASSERT_EQ(WaitFor(child), 0);
    EXPECT_EQ(Read("S", "k"), "BBBB");

    // Replaced by a copy with the same size and the very same modification
    // time, then removed, by the machine's file functions.
    auto host = m.HostPathOnC("WINDOWS/shared.ini");
    struct stat before;
    ASSERT_EQ(stat(host.c_str(), &before), 0);
    auto other = m.HostPathOnC("WINDOWS/other.ini");
    std::ofstream(other, std::ios::binary) << "[S]\r\nk=CCCC\r\n";
    struct timespec times[2] = {before.st_mtim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
    ASSERT_TRUE(CopyFileA("C:\\WINDOWS\\other.ini", kIni, FALSE));
    EXPECT_EQ(Read("S", "k"), "CCCC");
    ASSERT_TRUE(DeleteFileA(kIni));
    EXPECT_EQ(Read("S", "k"), "missing");
}

// A change made on the host, behind the machine's back, shows within the
// tenth of a second the cache may go without looking.
TEST(ProfileCache, SeesAChangeMadeOnTheHostAfterAMoment) {
    TestMachine m;
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "AAAA", kIni));
    EXPECT_EQ(Read("S", "k"), "AAAA");
    auto host = m.HostPathOnC("WINDOWS/shared.ini");
    auto temp = m.HostPathOnC("WINDOWS/other.tmp");
    std::ofstream(temp, std::ios::binary) << "[S]\r\nk=DDDD\r\n";
    ASSERT_EQ(rename(temp.c_str(), host.c_str()), 0);
    usleep(150 * 1000);
    EXPECT_EQ(Read("S", "k"), "DDDD");
}

// A writer killed in the middle of rewriting the file: readers see the file
// as it was before, whole, and the next one to come mends it on disk.
TEST(ProfileCache, WriterKilledMidRewriteLeavesTheOldFile) {
    TestMachine m;
    ASSERT_TRUE(WritePrivateProfileStringA("S", "kept", "old value", kIni));
    auto host = m.HostPathOnC("WINDOWS/shared.ini");
    std::string old = vyx::testing::ReadHostFile(host);
    pid_t writer = Spawn([&] {
        using namespace vyx::kernel32::profile;
        auto control = FileControl::Open(FileKey(kIni));
        if (!control || !control->Lock() || control->BeginRewrite(old) != 0) return 1;
        int fd = open(host.c_str(), O_WRONLY);
        if (fd < 0 || pwrite(fd, "[S]\r\nke", 8, 0) != 8) return 1;
        _exit(0);  // killed here: lock released, rewrite unfinished
    });
    ASSERT_EQ(WaitFor(writer), 0);
    EXPECT_EQ(Read("S", "kept"), "old value");
    EXPECT_EQ(vyx::testing::ReadHostFile(host), old);
    ASSERT_TRUE(WritePrivateProfileStringA("S", "added", "1", kIni));
    EXPECT_EQ(Read("S", "kept"), "old value");
    EXPECT_EQ(Read("S", "added"), "1");
}

// Several processes write distinct keys of one file at once, while another
// keeps reading it: no key may be lost and no reader may see part of a file.
TEST(ProfileCache, ConcurrentWritersLoseNoKeyAndReadersSeeWholeFiles) {
    TestMachine m;
    constexpr int kWriters = 4, kKeysEach = 12, kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(m.HostPathOnC("WINDOWS/shared.ini"));
        ASSERT_TRUE(WritePrivateProfileStringA("Head", "First", "1", kIni));
        ASSERT_TRUE(WritePrivateProfileStringA("Tail", "Last", "1", kIni));
        int stop[2];
        ASSERT_EQ(pipe(stop), 0);
        pid_t reader = Spawn([&] {
            close(stop[1]);
            struct pollfd done = {stop[0], POLLIN, 0};
            bool torn = false;
            while (poll(&done, 1, 0) == 0)
                torn |= GetPrivateProfileIntA("Head", "First", 0, kIni) != 1 ||
                        GetPrivateProfileIntA("Tail", "Last", 0, kIni) != 1;
            return torn ? 1 : 0;
        });
        close(stop[0]);
        std::vector<pid_t> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.push_back(Spawn([w] {
                for (int k = 0; k < kKeysEach; ++k) {
                    std::string key = "W" + std::to_string(w) + "K" + std::to_string(k);
                    std::string own = "Writer" + std::to_string(w);
                    if (!WritePrivateProfileStringA("Shared", key.c_str(), key.c_str(), kIni) ||
                        !WritePrivateProfileStringA(own.c_str(), key.c_str(), "x", kIni))
                        return 1;
                }
                return 0;
            }));
        }
        for (pid_t w : writers) EXPECT_EQ(WaitFor(w), 0);
        close(stop[1]);
        EXPECT_EQ(WaitFor(reader), 0) << "a reader saw a partial file";
        int missing = 0;
        for (int w = 0; w < kWriters; ++w) {
            std::string own = "Writer" + std::to_string(w);
            for (int k = 0; k < kKeysEach; ++k) {
                std::string key = "W" + std::to_string(w) + "K" + std::to_string(k);
                missing += Read("Shared", key.c_str()) != key;
                missing += Read(own.c_str(), key.c_str()) != "x";
            }
        }
        EXPECT_EQ(missing, 0);
        size_t entries = 0;
        for (auto& e : std::filesystem::directory_iterator(m.HostPathOnC("WINDOWS")))
            entries += e.path().filename().string().find("shared.ini") != std::string::npos;
        EXPECT_EQ(entries, 1u) << "temporary files left behind";
    }
}

}  // namespace
