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

    // A replacement by someone else with the same size and the very same
    // modification time is still a new file.
    auto host = m.HostPathOnC("WINDOWS/shared.ini");
    struct stat before;
    ASSERT_EQ(stat(host.c_str(), &before), 0);
    auto temp = m.HostPathOnC("WINDOWS/other.tmp");
    std::ofstream(temp, std::ios::binary) << "[S]\r\nk=CCCC\r\n";
    struct timespec times[2] = {before.st_mtim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, temp.c_str(), times, 0), 0);
    ASSERT_EQ(rename(temp.c_str(), host.c_str()), 0);
    EXPECT_EQ(Read("S", "k"), "CCCC");

    std::filesystem::remove(host);
    EXPECT_EQ(Read("S", "k"), "missing");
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
