#pragma once

#include <filesystem>
#include <string>

#include "platform/forwarding_file_system.h"
#include "platform/scratch_folder.h"

namespace mzb::testing {

// The system's files as a Windows program sees them below a root such as
// "C:\Sim\" or "D:\": paths below the root lie in a scratch folder, and the
// host program is `root`host.exe. Messages show the paths as the module gives
// them; every other path is used as it is.
class MappedFileSystem : public ForwardingFileSystem {
public:
    MappedFileSystem(const ScratchFolder& scratch, std::string root) : scratch_(scratch), root_(std::move(root)) {}

    std::string ExecutablePath() override { return root_ + "host.exe"; }
    bool FileExists(const std::string& path) override { return system_.FileExists(Local(path)); }
    platform::FileBytes ReadWholeFile(const std::string& path) override { return system_.ReadWholeFile(Local(path)); }
    platform::NewFile CreateFileBeside(const std::string& target) override {
        return system_.CreateFileBeside(Local(target));
    }
    platform::Status MoveOver(const std::string& from, const std::string& to) override {
        return system_.MoveOver(Local(from), Local(to));
    }
    platform::Status Remove(const std::string& path) override { return system_.Remove(Local(path)); }
    platform::Status SyncFolderOf(const std::string& path) override { return system_.SyncFolderOf(Local(path)); }
    std::string FullPath(const std::string& path) override { return path; }

    // The scratch folder's name for a path below the root.
    std::string Local(const std::string& path) const {
        if (path.compare(0, root_.size(), root_) != 0) return path;
        std::string local = scratch_.Root();
        local += static_cast<char>(std::filesystem::path::preferred_separator);
        for (char c : path.substr(root_.size())) {
            local += c == '\\' ? static_cast<char>(std::filesystem::path::preferred_separator) : c;
        }
        return local;
    }

private:
    const ScratchFolder& scratch_;
    std::string root_;
};

}  // namespace mzb::testing
