#pragma once

#include <atomic>
#include <string>

#include "refhost/src/desktop/stoppable_thread.h"
#include "refhost/src/language/host_parts.h"

namespace mzb::refhost {

// What a repeating holder did so far; depends on timing.
struct HoldCounts {
    unsigned opened = 0;      // windows in which it had the file open
    unsigned refused = 0;     // opens the system refused
    unsigned overlapped = 0;  // windows in which the module was called
};

// A file held open as another program would: until released, for a
// duration, or for a duration in every period (a scanner). The first open
// happens at once, so that a failure shows where the command is; the
// closing and the later opens happen on a thread of its own.
class FileHolder {
public:
    // SystemError when the first open fails.
    FileHolder(std::string path, const HoldMode& mode, const HoldTiming& timing);
    ~FileHolder();  // closes the file now
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    bool repeating() const { return timing_.periodMs > 0; }
    HoldCounts Counts() const;

private:
    void CloseAfterDuration();
    void HoldEveryPeriod();
    void Open();
    void CloseHandleNow();

    const std::string path_;
    const HoldMode mode_;
    const HoldTiming timing_;
    // Only the thread touches these while the thread runs.
    void* handle_;
    void* mapping_ = nullptr;
    const void* view_ = nullptr;
    std::atomic<unsigned> opened_{1};
    std::atomic<unsigned> refused_{0};
    std::atomic<unsigned> overlapped_{0};
    StoppableThread thread_;
};

}  // namespace mzb::refhost
