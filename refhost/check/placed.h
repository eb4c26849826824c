#pragma once

#include <string>

#include "refhost/check/language.h"
#include "refhost/check/module_run.h"

namespace mzb::check {

// One placed instance as a circuit drives it: its inputs held until changed,
// and each operation a press of a push button (hostmodel/push_button.h): the
// input resting high falls in one step, the one that acts, and rises again
// in the next.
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
    // One press of the clock, towards later lines or towards earlier ones.
    Seen Clock(bool towardsLater);
    Seen Step();

private:
    // The fall's row, and the notices of both steps.
    Seen Press(const facts::Pin& pin, long double low);
    void Doing(const Phrase& phrase, const std::string& text = {}) const;

    ModuleRun& run_;
    std::string id_;
    std::string path_;  // as progress names it: the default file below the host folder when none is given
};

}  // namespace mzb::check
