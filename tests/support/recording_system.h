#pragma once

#include <array>
#include <string>
#include <vector>

#include "support/forwarding_system.h"
#include "support/seam_call.h"

namespace mzb::testing {

// Records every call of the seam, in order, with the path it names (empty
// for calls on a handle), before passing it on.
class RecordingSystem : public ForwardingSystem {
public:
    struct Record {
        SeamCall call;
        std::string path;
    };

    using ForwardingSystem::ForwardingSystem;

    int Calls(SeamCall call) const { return counts_[static_cast<std::size_t>(call)]; }
    int AllCalls() const { return static_cast<int>(log_.size()); }
    const std::vector<Record>& Log() const { return log_; }
    // The calls in order, without the clock's and the messages'.
    std::vector<SeamCall> FileCalls() const {
        std::vector<SeamCall> calls;
        for (const Record& record : log_) {
            if (record.call != SeamCall::MonotonicMilliseconds && record.call != SeamCall::Sleep &&
                record.call != SeamCall::FullPath && record.call != SeamCall::ErrorText) {
                calls.push_back(record.call);
            }
        }
        return calls;
    }
    void ForgetCalls() {
        log_.clear();
        counts_.fill(0);
    }

    std::string ExecutablePath() override {
        Note(SeamCall::ExecutablePath);
        return ForwardingSystem::ExecutablePath();
    }
    std::optional<platform::FileAttributes> AttributesOf(const std::string& path) override {
        Note(SeamCall::AttributesOf, path);
        return ForwardingSystem::AttributesOf(path);
    }
    std::string CanonicalPath(const std::string& path) override {
        Note(SeamCall::CanonicalPath, path);
        return ForwardingSystem::CanonicalPath(path);
    }
    platform::StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        Note(SeamCall::ReadWholeFile, path);
        return ForwardingSystem::ReadWholeFile(path);
    }
    platform::StatusOr<platform::FileHandle> CreateNew(const std::string& path) override {
        Note(SeamCall::CreateNew, path);
        return ForwardingSystem::CreateNew(path);
    }
    platform::StatusOr<platform::FileHandle> OpenExisting(const std::string& path) override {
        Note(SeamCall::OpenExisting, path);
        return ForwardingSystem::OpenExisting(path);
    }
    platform::Status CheckTakeOver(platform::FileHandle file, const std::string& path) override {
        Note(SeamCall::CheckTakeOver, path);
        return ForwardingSystem::CheckTakeOver(file, path);
    }
    platform::Status RemoveOnClose(platform::FileHandle file, bool remove) override {
        Note(SeamCall::RemoveOnClose);
        return ForwardingSystem::RemoveOnClose(file, remove);
    }
    platform::Status Write(platform::FileHandle file, std::string_view bytes) override {
        Note(SeamCall::Write);
        return ForwardingSystem::Write(file, bytes);
    }
    platform::Status Flush(platform::FileHandle file) override {
        Note(SeamCall::Flush);
        return ForwardingSystem::Flush(file);
    }
    platform::Status KeepAttributes(platform::FileHandle file, const platform::FileAttributes& of) override {
        Note(SeamCall::KeepAttributes);
        return ForwardingSystem::KeepAttributes(file, of);
    }
    platform::Status MoveOver(platform::FileHandle file, const std::string& from, const std::string& to) override {
        Note(SeamCall::MoveOver, to);
        return ForwardingSystem::MoveOver(file, from, to);
    }
    platform::Status FlushMove(platform::FileHandle file, const std::string& to) override {
        Note(SeamCall::FlushMove, to);
        return ForwardingSystem::FlushMove(file, to);
    }
    platform::Status Close(platform::FileHandle file) override {
        Note(SeamCall::Close);
        return ForwardingSystem::Close(file);
    }
    platform::StatusOr<platform::FileHandle> WaitForTurn(const std::string& key, std::uint32_t milliseconds) override {
        Note(SeamCall::WaitForTurn, key);
        return ForwardingSystem::WaitForTurn(key, milliseconds);
    }
    void EndTurn(platform::FileHandle turn) override {
        Note(SeamCall::EndTurn);
        ForwardingSystem::EndTurn(turn);
    }
    platform::Status CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        Note(SeamCall::CloseAndRemove, path);
        return ForwardingSystem::CloseAndRemove(file, path);
    }
    platform::StatusOr<platform::FileHandle> OpenInPlace(const std::string& path) override {
        Note(SeamCall::OpenInPlace, path);
        return ForwardingSystem::OpenInPlace(path);
    }
    platform::StatusOr<ByteBuffer> ReadAll(platform::FileHandle file) override {
        Note(SeamCall::ReadAll);
        return ForwardingSystem::ReadAll(file);
    }
    platform::Status WriteAt(platform::FileHandle file, std::uint64_t offset, std::string_view bytes) override {
        Note(SeamCall::WriteAt);
        return ForwardingSystem::WriteAt(file, offset, bytes);
    }
    platform::Status CutAt(platform::FileHandle file, std::uint64_t length) override {
        Note(SeamCall::CutAt);
        return ForwardingSystem::CutAt(file, length);
    }
    platform::Status MarkChanged(platform::FileHandle file) override {
        Note(SeamCall::MarkChanged);
        return ForwardingSystem::MarkChanged(file);
    }
    std::string FullPath(const std::string& path) override {
        Note(SeamCall::FullPath, path);
        return ForwardingSystem::FullPath(path);
    }
    std::string ErrorText(platform::Status failure) override {
        Note(SeamCall::ErrorText);
        return ForwardingSystem::ErrorText(failure);
    }
    std::uint64_t MonotonicMilliseconds() override {
        Note(SeamCall::MonotonicMilliseconds);
        return ForwardingSystem::MonotonicMilliseconds();
    }
    void Sleep(std::uint32_t milliseconds) override {
        Note(SeamCall::Sleep);
        ForwardingSystem::Sleep(milliseconds);
    }

private:
    void Note(SeamCall call, const std::string& path = std::string()) {
        ++counts_[static_cast<std::size_t>(call)];
        log_.push_back({call, path});
    }

    std::array<int, kSeamCallCount> counts_{};
    std::vector<Record> log_;
};

}  // namespace mzb::testing
