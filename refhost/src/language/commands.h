#pragma once

#include <string_view>
#include <vector>

#include "refhost/src/language/host_parts.h"
#include "refhost/src/language/scenario_args.h"

namespace mzb::refhost {

// One command of the scenario language: its name, and how it reads its
// arguments (ScenarioError for bad ones) into the action it runs. A new
// command is one more entry in the table of its group.
struct Command {
    std::string_view name;
    Action (*parse)(Args& args);
};

const std::vector<Command>& ModuleCommands();    // the module, the thread's state, the calls
const std::vector<Command>& InstanceCommands();  // instances and their inputs
const std::vector<Command>& FileCommands();      // the clock, files beside the module, echo
const std::vector<Command>& DesktopCommands();   // held files, waiting, other hosts

// The command of that name in any group, or null.
const Command* FindCommand(std::string_view name);

}  // namespace mzb::refhost
