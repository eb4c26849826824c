/*
 * Searches the four group tables in turn for an exact name; if two groups held the same name, the
 * earlier group would win.
 */
#include "refhost/src/language/commands.h"

namespace mzb::refhost {

const Command* FindCommand(std::string_view name) {
    for (const std::vector<Command>* group :
         {&ModuleCommands(), &InstanceCommands(), &FileCommands(), &DesktopCommands()}) {
        for (const Command& command : *group) {
            if (command.name == name) return &command;
        }
    }
    return nullptr;
}

}  // namespace mzb::refhost
