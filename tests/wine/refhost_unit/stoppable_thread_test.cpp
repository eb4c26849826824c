// The thread of the host's timers and scanners: a wait ends at once when the
// thread is asked to stop, however far its time, and a time that has come
// ends it without a stop, also in work run again after a stop.
#include "refhost/src/desktop/stoppable_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace mzb::refhost {
namespace {

using Clock = std::chrono::steady_clock;

TEST(StoppableThread, EndsAWaitAtOnceWhenAskedToStop) {
    StoppableThread thread;
    std::promise<bool> stopped;
    thread.Run([&] { stopped.set_value(thread.StopRequestedBefore(Clock::now() + std::chrono::hours(1))); });
    thread.Stop();
    EXPECT_TRUE(stopped.get_future().get());
}

TEST(StoppableThread, EndsAWaitWhoseTimeHasComeWithoutAStopAlsoAfterOne) {
    StoppableThread thread;
    for (int run = 0; run < 2; ++run) {
        std::promise<bool> stopped;
        std::future<bool> told = stopped.get_future();
        thread.Run([&] { stopped.set_value(thread.StopRequestedBefore(Clock::now() - std::chrono::seconds(1))); });
        EXPECT_FALSE(told.get()) << "run " << run;
        thread.Stop();
    }
}

TEST(StoppableThread, StopsTheWorkThatRunsBeforeItRunsTheNext) {
    StoppableThread thread;
    std::promise<bool> first;
    thread.Run([&] { first.set_value(thread.StopRequestedBefore(Clock::now() + std::chrono::hours(1))); });
    std::promise<bool> second;
    thread.Run([&] { second.set_value(thread.StopRequestedBefore(Clock::now() - std::chrono::seconds(1))); });
    EXPECT_TRUE(first.get_future().get());
    EXPECT_FALSE(second.get_future().get());
}

}  // namespace
}  // namespace mzb::refhost
