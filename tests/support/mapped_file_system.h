#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "support/forwarding_file_system.h"

namespace mzb::testing {

// The system's files as a Windows program sees them below a root such as
// "C:\Sim\" or "D:\": paths below the root lie in a local folder, and the
// host program is `root`host.exe. Messages show the paths as the module gives
// them; every other path is used as it is.
class MappedFileSystem : public ForwardingFileSystem {
public:
    MappedFileSystem(std::string localFolder, std::string root)
        : localFolder_(std::move(localFolder)), root_(std::move(root)) {}

    std::string ExecutablePath() override { return root_ + "host.exe"; }
    std::optional<platform::FileAttributes> AttributesOf(const std::string& path) override {
        return system_.AttributesOf(Local(path));
    }
    platform::StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        return system_.ReadWholeFile(Local(path));
    }
    platform::StatusOr<platform::FileHandle> OpenTemporary(const std::string& path) override {
        return system_.OpenTemporary(Local(path));
    }
    platform::Status MoveOver(platform::FileHandle file, const std::string& from, const std::string& to,
                              bool replace) override {
        return system_.MoveOver(file, Local(from), Local(to), replace);
    }
    void CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        system_.CloseAndRemove(file, Local(path));
    }
    platform::Status SyncFolderOf(const std::string& path) override { return system_.SyncFolderOf(Local(path)); }
    std::string FullPath(const std::string& path) override { return path; }

    // The local name of a path below the root.
    std::string Local(const std::string& path) const {
        if (path.compare(0, root_.size(), root_) != 0) return path;
        std::string local = localFolder_;
        local += static_cast<char>(std::filesystem::path::preferred_separator);
        for (char c : path.substr(root_.size())) {
            local += c == '\\' ? static_cast<char>(std::filesystem::path::preferred_separator) : c;
        }
        return local;
    }

private:
    std::string localFolder_;
    std::string root_;
};

}  // namespace mzb::testing
