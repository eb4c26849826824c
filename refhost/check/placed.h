#pragma once

#include <string>

#include "language.h"
#include "module_run.h"

namespace mzb::check {

// One placed instance as a circuit drives it: its inputs held until changed,
// and each operation a fall of its input in one step and the rise again in
// the next, as a push button gives it.
class Placed {
public:
    // Inputs at rest: no trigger, no reset, no limit, no clock, no stamp.
    Placed(ModuleRun& run, std::string id, int number, const std::string& path);

    void Mask(const std::string& mask);
    void Limit(long double limit);

    // SimStart, the steps of the start-up delay and the first step.
    Seen Start();
    // SimStart alone.
    Seen SimStart();
    Seen Add(const std::string& text);
    // The trigger of an add falls and stays low, so that the add is tried
    // again in every step until it goes through; ReleaseTrigger ends it.
    Seen PressAdd(const std::string& text);
    Seen ReleaseTrigger();
    Seen Remove();
    Seen Reset();
    // One clock pulse, towards later lines or towards earlier ones.
    Seen Clock(bool towardsLater);
    Seen Step();

private:
    Seen Pulse(const facts::Pin& pin, long double low);
    void Doing(const Phrase& phrase, const std::string& text = {}) const;

    ModuleRun& run_;
    std::string id_;
    std::string path_;  // as progress names it: the default file below the host folder when none is given
};

}  // namespace mzb::check
