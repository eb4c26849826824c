#pragma once

#include <optional>
#include <string>

namespace mzb::check {

// The folder the check works in: one it makes new inside the folder it was
// given, so that everything in it is the check's own, and removes with
// everything in it when done.
class WorkArea {
public:
    // A folder "Merkzeilenbank_t-check-<four hex digits>" that was not there; the
    // system's error code in `error` when none could be made.
    static std::optional<WorkArea> Make(const std::string& parent, unsigned long& error);

    WorkArea(WorkArea&& other) noexcept;
    WorkArea& operator=(WorkArea&&) = delete;
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;
    ~WorkArea();

    // Ends in a separator.
    const std::string& Folder() const { return folder_; }
    // The system's error code of the first thing it could not remove; 0
    // when the folder is gone.
    unsigned long Remove();

private:
    explicit WorkArea(std::string folder) : folder_(std::move(folder)) {}

    std::string folder_;  // empty once removed
};

}  // namespace mzb::check
