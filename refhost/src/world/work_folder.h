#pragma once

#include <set>
#include <string>

namespace mzb::refhost {

// The host folder as a scenario finds it: what lay there when the host
// started (the host itself and the modules beside it), and an empty "Data"
// folder. Anything else was made by an earlier scenario.
class WorkFolder {
public:
    explicit WorkFolder(std::string hostFolder);

    // Removes every entry made since the start and empties "Data", creating
    // it. SystemError when the system refuses.
    void Reset() const;

private:
    std::string hostFolder_;
    std::set<std::string> original_;
};

}  // namespace mzb::refhost
