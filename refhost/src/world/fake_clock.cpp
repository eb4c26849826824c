#include "refhost/src/world/fake_clock.h"

#include <windows.h>

namespace mzb::refhost::fake_clock {

namespace {

// The patched import is called without any context of the host's, so the
// fake time is the one piece of process-wide state of the host.
struct FakeTime {
    bool active = false;
    SYSTEMTIME time{};
};

FakeTime& State() {
    static FakeTime state;
    return state;
}

void WINAPI FakeGetLocalTime(LPSYSTEMTIME time) {
    if (State().active) *time = State().time;
    else GetLocalTime(time);
}

// Fills in the weekday; false for a date the system does not take.
bool Normalise(SYSTEMTIME& time) {
    FILETIME file{};
    return SystemTimeToFileTime(&time, &file) && FileTimeToSystemTime(&file, &time);
}

}  // namespace

void Set(const ClockReading& reading) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(reading.year);
    time.wMonth = static_cast<WORD>(reading.month);
    time.wDay = static_cast<WORD>(reading.day);
    time.wHour = static_cast<WORD>(reading.hour);
    time.wMinute = static_cast<WORD>(reading.minute);
    time.wSecond = static_cast<WORD>(reading.second);
    time.wMilliseconds = static_cast<WORD>(reading.millisecond);
    if (!Normalise(time)) throw ScenarioError("no such date or time");
    State().time = time;
    State().active = true;
}

void Advance(std::int64_t milliseconds) {
    if (!State().active) throw ScenarioError("the clock is real; set it first");
    FILETIME file{};
    SystemTimeToFileTime(&State().time, &file);
    ULARGE_INTEGER ticks;
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    constexpr std::int64_t kTicksPerMillisecond = 10000;
    ticks.QuadPart += static_cast<std::uint64_t>(milliseconds * kTicksPerMillisecond);
    file.dwLowDateTime = ticks.LowPart;
    file.dwHighDateTime = ticks.HighPart;
    SYSTEMTIME time{};
    if (!FileTimeToSystemTime(&file, &time)) throw ScenarioError("the clock left the calendar");
    State().time = time;
}

void UseRealClock() { State().active = false; }

bool IsFake() { return State().active; }

const void* Replacement() { return reinterpret_cast<const void*>(&FakeGetLocalTime); }

}  // namespace mzb::refhost::fake_clock
