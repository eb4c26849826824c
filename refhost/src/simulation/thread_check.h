#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mzb::refhost {

// The x87 control word of a thread created now: as its own routine finds it,
// and as the modules' thread-attach code leaves it (seen by the thread
// observer, loaded after every other module; nothing when it is missing).
struct NewThreadControlWord {
    std::uint16_t inRoutine = 0;
    std::optional<std::uint16_t> afterAttach;
};

NewThreadControlWord ObserveNewThread(const std::string& hostFolder);

}  // namespace mzb::refhost
