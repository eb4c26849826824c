#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace mzb::refhost {

// A thread of its own whose work waits for times and ends at once when it is
// asked to stop: a kill timer, a file closed after a while or held in every
// period. The one that owns it stops it before what the work uses goes.
class StoppableThread {
public:
    StoppableThread() = default;
    ~StoppableThread() { Stop(); }
    StoppableThread(const StoppableThread&) = delete;
    StoppableThread& operator=(const StoppableThread&) = delete;

    // Runs the work on the thread; one that still runs is stopped first.
    void Run(std::function<void()> work);
    // In the work: waits until the time, or less when asked to stop: true then.
    bool StopRequestedBefore(std::chrono::steady_clock::time_point time);
    // Asks the work to stop and waits for its end; nothing when none runs.
    void Stop();

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace mzb::refhost
