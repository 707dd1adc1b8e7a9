// Process and thread objects behind handles, and the children this process
// started (reaped by a thread each, so that none is left a zombie).
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

#include "handles.h"
#include "process_table.h"

namespace vyx::kernel32 {

// What the reaper of one child learns.
struct ChildState {
    ProcessKey key;
    std::mutex mutex;
    std::condition_variable ended;
    bool hasEnded = false;
    DWORD exitCode = 0;
};

class ProcessObject : public KernelObject {
public:
    ProcessObject(ProcessKey key, std::shared_ptr<ChildState> child)
        : key_(key), child_(std::move(child)) {}
    const ProcessKey& Key() const { return key_; }
    DWORD Wait(DWORD milliseconds) override;
    // STILL_ACTIVE while it runs.
    DWORD ExitCode() const;

private:
    ProcessKey key_;
    std::shared_ptr<ChildState> child_;  // null when another process started it
};

// The main thread of a process: it ends with its process.
class ThreadObject : public KernelObject {
public:
    explicit ThreadObject(std::shared_ptr<ProcessObject> process) : process_(std::move(process)) {}
    DWORD Wait(DWORD milliseconds) override { return process_->Wait(milliseconds); }

private:
    std::shared_ptr<ProcessObject> process_;
};

// Starts the reaper of a child just started; its exit code is noted in the
// session of the machine it was started on.
std::shared_ptr<ChildState> AdoptChild(const ProcessKey& key, const std::filesystem::path& sessionDir);
// The state of a child of this process with that pid, or null.
std::shared_ptr<ChildState> FindChild(DWORD pid);

}  // namespace vyx::kernel32
