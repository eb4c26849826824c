/*
 * Keeps the holders in a map keyed by the path as ResolvePath gives it, in Hold and Release alike.
 * Erasing an entry destroys its holder.
 */
#include "refhost/src/desktop/file_holders.h"

#include "refhost/src/world/work_files.h"

namespace mzb::refhost {

void FileHolders::Hold(std::string_view path, const HoldMode& mode, const HoldTiming& timing) {
    const std::string full = ResolvePath(path, hostFolder_);
    // The old holder goes first, so that its own sharing cannot refuse the new open.
    held_.erase(full);
    auto holder = std::make_unique<FileHolder>(full, mode, timing);
    // Stored only once it is built, so that a failed open leaves no null entry for ShowHolds to
    // follow.
    held_[full] = std::move(holder);
}

void FileHolders::Release(std::string_view path) {
    if (path.empty()) {
        held_.clear();
        return;
    }
    // A path that is not held is passed over without an error.
    held_.erase(ResolvePath(path, hostFolder_));
}

void FileHolders::ShowHolds() {
    for (const auto& [path, holder] : held_) {
        if (!holder->repeating()) continue;
        const HoldCounts counts = holder->Counts();
        report_.Info(style_.Plain(path) + ": " + std::to_string(counts.opened) + " windows open, " +
                     std::to_string(counts.refused) + " opens refused, module called in " +
                     std::to_string(counts.overlapped) + " windows");
    }
}

}  // namespace mzb::refhost
