/*
 * Pairs a flag under a mutex with a condition variable, so that Stop cuts short a timed wait in
 * the work.
 */
#include "refhost/src/desktop/stoppable_thread.h"

#include <utility>

namespace mzb::refhost {

void StoppableThread::Run(std::function<void()> work) {
    // Assigning to a thread that is still joinable would terminate the program.
    Stop();
    thread_ = std::thread(std::move(work));
}

bool StoppableThread::StopRequestedBefore(std::chrono::steady_clock::time_point time) {
    std::unique_lock<std::mutex> lock(mutex_);
    return wake_.wait_until(lock, time, [this] { return stop_; });
}

void StoppableThread::Stop() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    // Cleared only after the join, or the work might miss the request.
    stop_ = false;
}

}  // namespace mzb::refhost
