#pragma once

#include <array>
#include <string>
#include <vector>

#include "support/forwarding_system.h"

namespace mzb::testing {

// Records every call of the seam, in order, with the path it names and the
// handle it is made on or gives, before passing it on.
class RecordingSystem : public ForwardingSystem {
public:
    struct Record {
        SystemCall call;
        std::string path;             // empty for a call that names none
        platform::FileHandle handle;  // made on, or given by a call that opens something
        bool opened = false;          // the handle is the one the call gave
    };

    using ForwardingSystem::ForwardingSystem;

    int Calls(SystemCall call) const { return counts_[call.Index()]; }
    int AllCalls() const { return static_cast<int>(log_.size()); }
    const std::vector<Record>& Log() const { return log_; }
    void ForgetCalls() {
        log_.clear();
        counts_.fill(0);
    }

protected:
    std::optional<platform::Status> Intercept(const SeenCall& seen) override {
        ++counts_[seen.call.Index()];
        log_.push_back({seen.call, seen.path, seen.handle, false});
        return std::nullopt;
    }
    void Opened(SystemCall /*call*/, platform::FileHandle handle) override {
        log_.back().handle = handle;
        log_.back().opened = true;
    }

private:
    std::array<int, kSystemCallCount> counts_{};
    std::vector<Record> log_;
};

}  // namespace mzb::testing
