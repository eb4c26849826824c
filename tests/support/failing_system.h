#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "support/forwarding_system.h"

namespace mzb::testing {

// Makes calls of the seam fail: the calls that report a failure, counted
// from 1 over all of them or over one call alone, from a given one on,
// once, a number of times or from then on. A failed write has put half of
// its bytes into the file first, as a disk that fills up or a share that
// goes away does; a failed close has released the handle all the same, a
// failed removal has closed it without removing the file.
class FailingSystem final : public ForwardingSystem {
public:
    // A code every system has a text for (EIO, ERROR_ACCESS_DENIED).
    static constexpr std::uint32_t kInjectedCode = 5;
    static constexpr int kForever = std::numeric_limits<int>::max();

    struct Fault {
        std::optional<SystemCall> call;  // nothing: every call that can fail counts
        int first = 1;                   // the first failing one, counted from 1
        int times = 1;                   // how many fail from there
        platform::Status status = platform::Status::Failure(kInjectedCode);
    };

    explicit FailingSystem(platform::System& inner = platform::OperatingSystem()) : ForwardingSystem(inner) {}
    FailingSystem(platform::System& inner, Fault fault) : ForwardingSystem(inner) { Plan(fault); }

    // The one fault from now on, counting afresh.
    void Plan(Fault fault) {
        Clear();
        Also(fault);
    }
    // One more fault beside the others, each counting its calls itself.
    void Also(Fault fault) { faults_.push_back({fault, 0}); }
    void Clear() { faults_.clear(); }

    bool Injected() const { return injected_; }
    // Every call that can fail, in order.
    const std::vector<SystemCall>& Calls() const { return calls_; }

    platform::Status Write(platform::FileHandle file, std::string_view bytes) override {
        if (!Fails(Call<&System::Write>)) return inner_.Write(file, bytes);
        inner_.Write(file, bytes.substr(0, bytes.size() / 2)).Ignore();
        return injection_;
    }
    platform::Status WriteAt(platform::FileHandle file, std::uint64_t offset, std::string_view bytes) override {
        if (!Fails(Call<&System::WriteAt>)) return inner_.WriteAt(file, offset, bytes);
        inner_.WriteAt(file, offset, bytes.substr(0, bytes.size() / 2)).Ignore();
        return injection_;
    }
    platform::Status Close(platform::FileHandle file) override {
        if (!Fails(Call<&System::Close>)) return inner_.Close(file);
        inner_.Close(file).Ignore();
        return injection_;
    }
    platform::Status CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        if (!Fails(Call<&System::CloseAndRemove>)) return inner_.CloseAndRemove(file, path);
        inner_.Close(file).Ignore();
        return injection_;
    }

protected:
    std::optional<platform::Status> Intercept(const SeenCall& seen) override {
        if (!seen.call.ReportsFailure() || !Fails(seen.call)) return std::nullopt;
        return injection_;
    }

private:
    struct Planned {
        Fault fault;
        int seen;
    };

    // The first planned fault that this call falls under.
    bool Fails(SystemCall call) {
        calls_.push_back(call);
        bool fails = false;
        for (Planned& planned : faults_) {
            if (planned.fault.call && *planned.fault.call != call) continue;
            const int number = ++planned.seen;
            if (!fails && number >= planned.fault.first && number - planned.fault.first < planned.fault.times) {
                fails = true;
                injection_ = planned.fault.status;
            }
        }
        injected_ = injected_ || fails;
        return fails;
    }

    std::vector<Planned> faults_;
    platform::Status injection_;
    bool injected_ = false;
    std::vector<SystemCall> calls_;
};

}  // namespace mzb::testing
