#pragma once

#include <fstream>
#include <string>

#include "support/forwarding_file_system.h"

namespace mzb::testing {

// The ways a leftover temporary file's name comes back after the module
// has dealt with it, on another file system: a take must still end within
// the step's budget.
enum class ComingBack {
    RemovalAcceptedButNotCarriedOut,  // an immutable file under Wine, a filter driver
    PutBackByAnotherProgram,
    VanishesAtEveryOpen,
    BeingRemovedForever,
};

class ComingBackFileSystem final : public ForwardingFileSystem {
public:
    ComingBackFileSystem(platform::FileSystem& inner, ComingBack way) : ForwardingFileSystem(inner), way_(way) {}

    platform::StatusOr<platform::FileHandle> OpenExisting(const std::string& path) override {
        if (way_ == ComingBack::VanishesAtEveryOpen)
            return platform::Status::Failure(2, platform::FailureKind::NotFound);
        if (way_ == ComingBack::BeingRemovedForever) return platform::Status::Failure(5, platform::FailureKind::InUse);
        return inner_.OpenExisting(path);
    }
    platform::Status CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        if (way_ == ComingBack::RemovalAcceptedButNotCarriedOut) return inner_.Close(file);
        const platform::Status removed = inner_.CloseAndRemove(file, path);
        if (way_ == ComingBack::PutBackByAnotherProgram) std::ofstream(path) << "again";
        return removed;
    }

private:
    ComingBack way_;
};

}  // namespace mzb::testing
