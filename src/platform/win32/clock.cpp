/*
 * Reads the local wall-clock time through GetLocalTime and copies it field by field into the
 * portable LocalTime; SystemClock hands out one shared, stateless instance.
 */
#include "platform/clock.h"

#include <windows.h>

namespace mzb::platform {

namespace {

class Win32Clock final : public Clock {
public:
    LocalTime Now() const override {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        LocalTime reading;
        reading.year = now.wYear;
        reading.month = now.wMonth;
        reading.day = now.wDay;
        // Windows counts from 0 for Sunday to 6 for Saturday.
        reading.dayOfWeek = now.wDayOfWeek;
        reading.hour = now.wHour;
        reading.minute = now.wMinute;
        reading.second = now.wSecond;
        reading.millisecond = now.wMilliseconds;
        return reading;
    }
};

}  // namespace

const Clock& SystemClock() {
    static const Win32Clock clock;
    return clock;
}

}  // namespace mzb::platform
