/*
 * Lets a scenario steer the time the module reads, which fake_clock keeps for the whole process.
 * Constructor and destructor both return to the real clock, so a set time does not outlive its
 * scenario. Set and Advance report the new time only if fake_clock accepts it.
 */
#include "refhost/src/world/scenario_clock.h"

#include <windows.h>

#include <cstdio>

#include "refhost/src/world/fake_clock.h"

namespace mzb::refhost {

namespace {

const char* WeekdayName(int day) {
    static const char* const kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return (day >= 0 && day < 7) ? kNames[day] : "?";
}

}  // namespace

ScenarioClock::ScenarioClock(Report& report) : report_(report) { fake_clock::UseRealClock(); }

ScenarioClock::~ScenarioClock() { fake_clock::UseRealClock(); }

void ScenarioClock::SayTime() {
    SYSTEMTIME now{};
    // Calls the function that the module's import is pointed at, so the reported time comes from
    // the same source, fake or real.
    reinterpret_cast<void(WINAPI*)(LPSYSTEMTIME)>(const_cast<void*>(fake_clock::Replacement()))(&now);
    char text[64];
    std::snprintf(text, sizeof text, "clock %04u-%02u-%02u %02u:%02u:%02u.%03u (%s)", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, WeekdayName(now.wDayOfWeek));
    report_.Info(text);
}

void ScenarioClock::Set(const ClockReading& reading) {
    fake_clock::Set(reading);
    SayTime();
}

void ScenarioClock::Advance(std::int64_t milliseconds) {
    fake_clock::Advance(milliseconds);
    SayTime();
}

void ScenarioClock::UseRealClock() { fake_clock::UseRealClock(); }

// Without the leading "::" this would call itself.
void ScenarioClock::Sleep(std::int64_t milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace mzb::refhost
