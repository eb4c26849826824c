#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "refhost/files/wide_text.h"
#include "refhost/src/desktop/stoppable_thread.h"

namespace mzb::refhost {

// Another host on a scenario, whose standard output and standard error are
// read into memory as they come, so that it never waits on a full pipe. It
// can be killed at once or from a timer.
class ChildHost {
public:
    // `arguments`: the host program, its options and last its scenario, in
    // the system's code page or, as `encoding` says, in UTF-8. SystemError
    // when it cannot be started.
    static std::unique_ptr<ChildHost> Start(const std::vector<std::string>& arguments,
                                            files::Encoding encoding = files::Encoding::SystemCodePage);
    // The same in a job object of its own, so that a kill ends the processes
    // it started too, and so does the end of this process. Where the system
    // puts no process into a second job, as Windows 7 when this one is in a
    // job already, it runs without.
    static std::unique_ptr<ChildHost> StartWithItsProcesses(const std::vector<std::string>& arguments,
                                                            files::Encoding encoding = files::Encoding::SystemCodePage);
    ChildHost(void* process, void* output, void* job = nullptr);
    ~ChildHost();  // kills it when it still runs
    ChildHost(const ChildHost&) = delete;
    ChildHost& operator=(const ChildHost&) = delete;

    void KillNow();
    // Kills it from a timer after the delay; replaces an earlier timer.
    void KillAfter(std::int64_t delayMs);
    // True when it ended within the time; no limit without one.
    bool WaitForEnd(std::optional<std::int64_t> withinMs);
    enum class Awaited { Printed, Ended, TimedOut };
    // Waits until what it wrote so far holds `text`, or until its end of the
    // pipe is closed, within the time.
    Awaited WaitForOutput(std::string_view text, std::int64_t withinMs);
    bool killed() const { return killed_; }
    unsigned long ExitCode() const;
    // Everything it wrote, once its end of the pipe is closed.
    std::string TakeOutput();
    // The same as lines, without their line ends (LF or CR LF).
    std::vector<std::string> TakeOutputLines();

private:
    static std::unique_ptr<ChildHost> Launch(const std::vector<std::string>& arguments, files::Encoding encoding,
                                             bool ownJob);
    void ReadOutput();

    void* process_;
    void* output_;
    void* job_;  // none: the process alone
    std::string captured_;
    bool outputClosed_ = false;
    std::mutex outputMutex_;  // captured_ and outputClosed_ while the reader runs
    std::condition_variable outputArrived_;
    std::thread reader_;
    StoppableThread timer_;
    std::atomic<bool> killed_{false};
};

}  // namespace mzb::refhost
