#pragma once

#include "refhost/src/language/host_parts.h"

namespace mzb::refhost {

// The clock the module sees (fake_clock.h): the real one at the start and at
// the end of every scenario.
class ScenarioClock final : public ClockPart {
public:
    explicit ScenarioClock(Report& report);
    ~ScenarioClock() override;
    ScenarioClock(const ScenarioClock&) = delete;
    ScenarioClock& operator=(const ScenarioClock&) = delete;

    void Set(const ClockReading& reading) override;
    void Advance(std::int64_t milliseconds) override;
    void UseRealClock() override;
    void Sleep(std::int64_t milliseconds) override;

private:
    void SayTime();

    Report& report_;
};

}  // namespace mzb::refhost
