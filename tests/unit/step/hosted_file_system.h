#pragma once

#include <string>

#include "platform/forwarding_file_system.h"
#include "platform/scratch_folder.h"

namespace mzb::testing {

// The system's files as a host in C:\Sim\ would see them: the host program is
// C:\Sim\host.exe, and paths below C:\Sim\ lie in a scratch folder. Messages
// show the paths as the host gives them.
class HostedFileSystem : public ForwardingFileSystem {
public:
    static constexpr const char* kHostFolder = "C:\\Sim\\";

    explicit HostedFileSystem(const ScratchFolder& scratch) : scratch_(scratch) {}

    std::string ExecutablePath() override { return std::string(kHostFolder) + "host.exe"; }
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

    // The scratch folder's name for a host path such as "Data\\Liste.txt" or "C:\\Sim\\Data\\Liste.txt".
    std::string Local(const std::string& path) const {
        const std::string host(kHostFolder);
        std::string relative = path.compare(0, host.size(), host) == 0 ? path.substr(host.size()) : path;
        if (!relative.empty() && relative[0] == '/') return relative;  // already local
        for (char& c : relative) {
            if (c == '\\') c = '/';
        }
        return scratch_.Path(relative);
    }

private:
    const ScratchFolder& scratch_;
};

}  // namespace mzb::testing
