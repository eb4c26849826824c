#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "support/forwarding_system.h"

namespace mzb::testing {

// The files of another system as a Windows program sees them below a
// root such as "C:\Sim\" or "D:\": paths below the root lie in a local
// folder, and the host program is `root`host.exe. Paths below the root are
// their own canonical form, and messages show them as the module gives
// them; every other path is used as it is.
class MappedSystem : public ForwardingSystem {
public:
    MappedSystem(platform::System& inner, std::string localFolder, std::string root)
        : ForwardingSystem(inner), localFolder_(std::move(localFolder)), root_(std::move(root)) {}
    MappedSystem(std::string localFolder, std::string root)
        : MappedSystem(platform::OperatingSystem(), std::move(localFolder), std::move(root)) {}

    std::string ExecutablePath() override { return root_ + "host.exe"; }
    std::optional<platform::FileAttributes> AttributesOf(const std::string& path) override {
        return inner_.AttributesOf(Local(path));
    }
    std::string CanonicalPath(const std::string& path) override {
        return IsMapped(path) ? path : inner_.CanonicalPath(path);
    }
    platform::StatusOr<platform::HoldName> HoldNameOf(const std::string& path) override {
        return inner_.HoldNameOf(Local(path));
    }
    // Beside a path below the root, below the root too.
    platform::StatusOr<std::string> PathBeside(const std::string& path, std::u16string_view name) override {
        if (!IsMapped(path)) return inner_.PathBeside(path, name);
        std::string beside(path.substr(0, path.find_last_of('\\') + 1));
        for (const char16_t unit : name) beside += static_cast<char>(unit);
        return beside;
    }
    platform::StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        return inner_.ReadWholeFile(Local(path));
    }
    platform::StatusOr<platform::FileHandle> CreateNew(const std::string& path) override {
        return inner_.CreateNew(Local(path));
    }
    platform::StatusOr<platform::FileHandle> OpenExisting(const std::string& path) override {
        return inner_.OpenExisting(Local(path));
    }
    platform::Status CheckTakeOver(platform::FileHandle file, const std::string& path) override {
        return inner_.CheckTakeOver(file, Local(path));
    }
    platform::Status CheckReachedDirectly(platform::FileHandle file, const std::string& path) override {
        return inner_.CheckReachedDirectly(file, Local(path));
    }
    platform::Status MoveOver(platform::FileHandle file, const std::string& from, const std::string& to) override {
        return inner_.MoveOver(file, Local(from), Local(to));
    }
    platform::Status FlushMove(platform::FileHandle file, const std::string& to) override {
        return inner_.FlushMove(file, Local(to));
    }
    platform::Status CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        return inner_.CloseAndRemove(file, Local(path));
    }
    platform::StatusOr<platform::FileHandle> OpenInPlace(const std::string& path) override {
        return inner_.OpenInPlace(Local(path));
    }
    std::string FullPath(const std::string& path) override { return IsMapped(path) ? path : inner_.FullPath(path); }

    // The local name of a path below the root.
    std::string Local(const std::string& path) const {
        if (!IsMapped(path)) return path;
        std::string local = localFolder_;
        local += static_cast<char>(std::filesystem::path::preferred_separator);
        for (char c : path.substr(root_.size())) {
            local += c == '\\' ? static_cast<char>(std::filesystem::path::preferred_separator) : c;
        }
        return local;
    }

private:
    bool IsMapped(const std::string& path) const { return path.compare(0, root_.size(), root_) == 0; }

    std::string localFolder_;
    std::string root_;
};

}  // namespace mzb::testing
