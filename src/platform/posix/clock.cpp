/*
 * Reads the system time once and breaks it down into local calendar fields, so that the
 * milliseconds belong to the same second as the rest.
 */
#include "platform/clock.h"

#include <sys/time.h>
#include <time.h>

namespace mzb::platform {

namespace {

class PosixClock final : public Clock {
public:
    LocalTime Now() const override {
        timeval now{};
        gettimeofday(&now, nullptr);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        LocalTime reading;
        // Years count from 1900 and months from 0 in tm.
        reading.year = local.tm_year + 1900;
        reading.month = local.tm_mon + 1;
        reading.day = local.tm_mday;
        reading.dayOfWeek = local.tm_wday;
        reading.hour = local.tm_hour;
        reading.minute = local.tm_min;
        reading.second = local.tm_sec;
        // Cuts rather than rounds: 999999 microseconds give 999.
        reading.millisecond = static_cast<int>(now.tv_usec / 1000);
        return reading;
    }
};

}  // namespace

const Clock& SystemClock() {
    static const PosixClock clock;
    return clock;
}

}  // namespace mzb::platform
