#pragma once

namespace mzb::platform {

// One reading of the local clock.
struct LocalTime {
    int year = 0;
    int month = 0;      // 1 to 12
    int day = 0;        // 1 to 31
    int dayOfWeek = 0;  // 0 = Sunday to 6 = Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
};

// The system's local clock.
const Clock& SystemClock();

}  // namespace mzb::platform
