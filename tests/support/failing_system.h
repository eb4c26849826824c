#pragma once

#include <limits>
#include <optional>
#include <ostream>
#include <vector>

#include "support/forwarding_system.h"
#include "support/seam_call.h"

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
        std::optional<SeamCall> call;  // nothing: every call that can fail counts
        int first = 1;                 // the first failing one, counted from 1
        int times = 1;                 // how many fail from there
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
    const std::vector<SeamCall>& Calls() const { return calls_; }

    platform::StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        if (Fails(SeamCall::ReadWholeFile)) return Injection();
        return inner_.ReadWholeFile(path);
    }
    platform::StatusOr<platform::FileHandle> CreateNew(const std::string& path) override {
        if (Fails(SeamCall::CreateNew)) return Injection();
        return inner_.CreateNew(path);
    }
    platform::StatusOr<platform::FileHandle> OpenExisting(const std::string& path) override {
        if (Fails(SeamCall::OpenExisting)) return Injection();
        return inner_.OpenExisting(path);
    }
    platform::Status CheckTakeOver(platform::FileHandle file, const std::string& path) override {
        return Fails(SeamCall::CheckTakeOver) ? Injection() : inner_.CheckTakeOver(file, path);
    }
    platform::Status RemoveOnClose(platform::FileHandle file, bool remove) override {
        return Fails(SeamCall::RemoveOnClose) ? Injection() : inner_.RemoveOnClose(file, remove);
    }
    platform::Status Write(platform::FileHandle file, std::string_view bytes) override {
        if (!Fails(SeamCall::Write)) return inner_.Write(file, bytes);
        inner_.Write(file, bytes.substr(0, bytes.size() / 2)).Ignore();
        return Injection();
    }
    platform::Status Flush(platform::FileHandle file) override {
        return Fails(SeamCall::Flush) ? Injection() : inner_.Flush(file);
    }
    platform::Status KeepAttributes(platform::FileHandle file, const platform::FileAttributes& of) override {
        return Fails(SeamCall::KeepAttributes) ? Injection() : inner_.KeepAttributes(file, of);
    }
    platform::Status MoveOver(platform::FileHandle file, const std::string& from, const std::string& to) override {
        return Fails(SeamCall::MoveOver) ? Injection() : inner_.MoveOver(file, from, to);
    }
    platform::Status FlushMove(platform::FileHandle file, const std::string& to) override {
        return Fails(SeamCall::FlushMove) ? Injection() : inner_.FlushMove(file, to);
    }
    platform::Status Close(platform::FileHandle file) override {
        if (!Fails(SeamCall::Close)) return inner_.Close(file);
        inner_.Close(file).Ignore();
        return Injection();
    }
    platform::StatusOr<platform::FileHandle> WaitForTurn(const std::string& key, std::uint32_t milliseconds) override {
        if (Fails(SeamCall::WaitForTurn)) return Injection();
        return inner_.WaitForTurn(key, milliseconds);
    }
    platform::Status CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        if (!Fails(SeamCall::CloseAndRemove)) return inner_.CloseAndRemove(file, path);
        inner_.Close(file).Ignore();
        return Injection();
    }

    platform::StatusOr<platform::FileHandle> OpenInPlace(const std::string& path) override {
        if (Fails(SeamCall::OpenInPlace)) return Injection();
        return inner_.OpenInPlace(path);
    }
    platform::StatusOr<ByteBuffer> ReadAll(platform::FileHandle file) override {
        if (Fails(SeamCall::ReadAll)) return Injection();
        return inner_.ReadAll(file);
    }
    platform::Status WriteAt(platform::FileHandle file, std::uint64_t offset, std::string_view bytes) override {
        if (!Fails(SeamCall::WriteAt)) return inner_.WriteAt(file, offset, bytes);
        inner_.WriteAt(file, offset, bytes.substr(0, bytes.size() / 2)).Ignore();
        return Injection();
    }
    platform::Status CutAt(platform::FileHandle file, std::uint64_t length) override {
        return Fails(SeamCall::CutAt) ? Injection() : inner_.CutAt(file, length);
    }
    platform::Status MarkChanged(platform::FileHandle file) override {
        return Fails(SeamCall::MarkChanged) ? Injection() : inner_.MarkChanged(file);
    }

private:
    struct Planned {
        Fault fault;
        int seen;
    };

    // The first planned fault that this call falls under.
    bool Fails(SeamCall call) {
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
    platform::Status Injection() const { return injection_; }

    std::vector<Planned> faults_;
    platform::Status injection_;
    bool injected_ = false;
    std::vector<SeamCall> calls_;
};

}  // namespace mzb::testing
