#pragma once

#include <string>
#include <string_view>

#include "platform/system.h"
#include "platform/waiting.h"

namespace mzb::platform {

// This process's turn at a file among the processes of this machine that
// change it: they get it in the order they ask for it, so that a host that
// has waited long is not passed again and again by one that just let go.
// Taken before the file's hold and ended after it.
class Turn {
public:
    // `key` is the file's turn key (HoldNames). Waits within the budget;
    // InUse when the budget is spent first. Any other failure means that
    // turns cannot be had here, and the hold alone keeps the changes apart.
    static StatusOr<Turn> Take(System& files, std::string_view key, WaitBudget& budget);

    Turn(Turn&& other) noexcept;
    Turn& operator=(Turn&&) = delete;
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn();

private:
    Turn(System& files, FileHandle turn) : files_(&files), turn_(turn) {}

    System* files_;  // none once handed on
    FileHandle turn_;
};

}  // namespace mzb::platform
