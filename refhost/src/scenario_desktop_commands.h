#pragma once

#include "scenario_args.h"

namespace mzb::refhost {

// Commands that play what else runs on a desktop beside the module: other
// programs holding files, for good or for a while, and other hosts.
Action ParseHold(Args& args);
Action ParseSleep(Args& args);
Action ParseSpawn(Args& args);
Action ParseKill(Args& args);
Action ParseJoin(Args& args);

}  // namespace mzb::refhost
