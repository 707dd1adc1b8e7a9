/*
 * Tests named mutexes across threads and across processes made with fork. It covers create and
 * open by name, lifetime, recursive ownership, contention, abandonment, naming rules and bad
 * handles. InChild runs a lambda in a forked child and returns its exit status, and AsStatus packs
 * a wait result into that status so a child's wait outcome can be compared in the parent. Each
 * test makes its own TestMachine before using any mutex.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "testing/test_machine.h"
#include "win32.h"

namespace vyx::testing {
namespace {

// A wait's result as a process exit status (which keeps 8 bits only).
int AsStatus(DWORD waitResult) {
    // Each outcome maps to a small distinct number so it survives an exit status's 8 bits.
    switch (waitResult) {
        case WAIT_OBJECT_0: return 0;
        case WAIT_TIMEOUT: return 1;
        case WAIT_ABANDONED: return 2;
        default: return 3;
    }
}

// Runs `body` in a forked process and returns what it returned.
int InChild(const std::function<int()>& body) {
    pid_t pid = fork();
    // _exit skips the atexit handlers and static destructors the child inherited from the test
    // process.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which matches no AsStatus value.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Mutex, CreateOpenAndExistence) {
    TestMachine machine;
    SetLastError(0xdeadbeef);
    // The first create sets ERROR_SUCCESS; the second by the same name returns a different handle
    // and sets ERROR_ALREADY_EXISTS.
    HANDLE first = CreateMutexA(nullptr, FALSE, "Vyx Lock");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE second = CreateMutexA(nullptr, FALSE, "Vyx Lock");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    HANDLE opened = OpenMutexA(SYNCHRONIZE, FALSE, "Vyx Lock");
    EXPECT_NE(opened, nullptr);

    // Names are case-sensitive.
    SetLastError(0xdeadbeef);
    EXPECT_EQ(OpenMutexA(SYNCHRONIZE, FALSE, "vyx lock"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // Another process sees it while a handle is open; once the last handle is
    // closed it is gone and is made afresh.
    EXPECT_EQ(InChild([] {
                  HANDLE h = CreateMutexA(nullptr, FALSE, "Vyx Lock");
                  return h && GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0;
              }),
              1);
    for (HANDLE h : {first, second, opened}) EXPECT_TRUE(CloseHandle(h));
    // After all three handles close, a child cannot open the name, so the object lives only while
    // some handle is open.
    EXPECT_EQ(InChild([] { return OpenMutexA(SYNCHRONIZE, FALSE, "Vyx Lock") ? 1 : 0; }), 0);
    HANDLE again = CreateMutexA(nullptr, TRUE, "Vyx Lock");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // Made afresh with initial ownership, so the release succeeds without any wait.
    EXPECT_TRUE(ReleaseMutex(again));  // initially owned
    CloseHandle(again);
}

// The creator owns it once and the zero wait adds a second level. Another thread neither gets it
// in 20 ms nor may release it. Two releases undo both levels and a third fails with
// ERROR_NOT_OWNER.
TEST(Mutex, RecursiveOwnershipByOneThread) {
    TestMachine machine;
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "recursive");
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    DWORD otherThread = 0;
    std::thread([&] { otherThread = WaitForSingleObject(mutex, 20); }).join();
    EXPECT_EQ(otherThread, WAIT_TIMEOUT);
    std::thread([&] { otherThread = ReleaseMutex(mutex) ? 0 : GetLastError(); }).join();
    EXPECT_EQ(otherThread, static_cast<DWORD>(ERROR_NOT_OWNER));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    CloseHandle(mutex);
}

TEST(Mutex, ContentionBetweenProcesses) {
    TestMachine machine;
    // The parent owns it from creation. Children open it by name and time out at 0 and 50 ms.
    // After the parent releases, a 1000 ms wait succeeds, and the child releases before exiting so
    // the parent's wait gets WAIT_OBJECT_0, not WAIT_ABANDONED.
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "shared");
    ASSERT_NE(mutex, nullptr);
    auto childWait = [](DWORD timeout) {
        return [timeout] {
            HANDLE own = CreateMutexA(nullptr, FALSE, "shared");
            DWORD result = WaitForSingleObject(own, timeout);
            if (result == WAIT_OBJECT_0) ReleaseMutex(own);
            return AsStatus(result);
        };
    };
    EXPECT_EQ(InChild(childWait(0)), AsStatus(WAIT_TIMEOUT));
    EXPECT_EQ(InChild(childWait(50)), AsStatus(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(InChild(childWait(1000)), AsStatus(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

// The owner ends without releasing: the next waiter gets the mutex, told
// that it was abandoned, and the mutex works on as usual.
TEST(Mutex, AbandonedByADeadOwner) {
    TestMachine machine;
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "abandoned");
    ASSERT_NE(mutex, nullptr);
    // The child takes the mutex and exits still owning it.
    EXPECT_EQ(InChild([] { return AsStatus(WaitForSingleObject(CreateMutexA(nullptr, FALSE, "abandoned"), 0)); }),
              AsStatus(WAIT_OBJECT_0));
    // WAIT_ABANDONED is reported once; after one release the next wait is ordinary.
    EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ReleaseMutex(mutex);

    // A thread of this process that ends owning it abandons it as well.
    std::thread([&] { WaitForSingleObject(mutex, 0); }).join();  // a thread that ends owning it
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_ABANDONED);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

// Named objects follow the platform's naming rule: a backslash only after
// the "Global" or "Local" prefix; "Local\" names the plain name's object.
TEST(Mutex, ObjectNames) {
    TestMachine machine;
    // MAX_PATH characters is one past the longest name accepted.
    const std::string tooLong(MAX_PATH, 'x');
    struct Row {
        const char* name;
        DWORD error;  // 0: the mutex is made
    } rows[] = {
        {"VyxSMHookInstall-Software/Vyx/SM100", 0},
        {"Global\\Vyx Lock", 0},
        {"Local\\Vyx Lock", 0},
        {"VyxSMHookInstall-Software\\Vyx\\SM100", ERROR_PATH_NOT_FOUND},
        {"Global\\Vyx\\Lock", ERROR_PATH_NOT_FOUND},
        {"global\\Vyx Lock", ERROR_PATH_NOT_FOUND},
        {"Vyx Lock\\", ERROR_PATH_NOT_FOUND},
        {tooLong.c_str(), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetLastError(0xdeadbeef);
        HANDLE created = CreateMutexA(nullptr, FALSE, row.name);
        EXPECT_EQ(created != nullptr, row.error == 0);
        EXPECT_EQ(GetLastError(), row.error ? row.error : DWORD(ERROR_SUCCESS));
        SetLastError(0xdeadbeef);
        HANDLE opened = OpenMutexA(SYNCHRONIZE, FALSE, row.name);
        EXPECT_EQ(opened != nullptr, row.error == 0);
        // On success the last error after the open is not checked.
        if (row.error) {
            EXPECT_EQ(GetLastError(), row.error);
        }
        if (opened) CloseHandle(opened);
        if (created) CloseHandle(created);
    }
    HANDLE plain = CreateMutexA(nullptr, FALSE, "Vyx Lock");
    HANDLE local = CreateMutexA(nullptr, FALSE, "Local\\Vyx Lock");
    // "Local\" reaches the object the plain name made.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    HANDLE global = CreateMutexA(nullptr, FALSE, "Global\\Vyx Lock");
    // ERROR_SUCCESS here means "Global\" made a new object apart from the plain one; the loop's
    // earlier one was already closed.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    for (HANDLE h : {plain, local, global}) CloseHandle(h);
}

TEST(Mutex, BadHandles) {
    TestMachine machine;
    SetLastError(0xdeadbeef);
    // A handle value no call returned.
    EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x4444), 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    SetLastError(0xdeadbeef);
    // A snapshot handle is valid but not a mutex, so ReleaseMutex and WaitForSingleObject both
    // reject it.
    EXPECT_FALSE(ReleaseMutex(snapshot));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WaitForSingleObject(snapshot, 0), WAIT_FAILED);
    CloseHandle(snapshot);
    // A null name cannot be opened and sets ERROR_INVALID_PARAMETER.
    EXPECT_EQ(OpenMutexA(SYNCHRONIZE, FALSE, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
}  // namespace vyx::testing
