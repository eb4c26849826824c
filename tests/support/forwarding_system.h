#pragma once

#include "platform/system.h"

namespace mzb::testing {

// Passes every call to another file system, the system's own by default.
// The other test doubles derive from it and change the calls they are
// about, so that they stack in any order: mapped over failing over
// recording over the system, or any other way round.
class ForwardingSystem : public platform::System {
public:
    explicit ForwardingSystem(platform::System& inner = platform::OperatingSystem()) : inner_(inner) {}

    std::string ExecutablePath() override { return inner_.ExecutablePath(); }
    std::optional<platform::FileAttributes> AttributesOf(const std::string& path) override {
        return inner_.AttributesOf(path);
    }
    std::string CanonicalPath(const std::string& path) override { return inner_.CanonicalPath(path); }
    platform::StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        return inner_.ReadWholeFile(path);
    }
    platform::StatusOr<platform::FileHandle> CreateNew(const std::string& path) override {
        return inner_.CreateNew(path);
    }
    platform::StatusOr<platform::FileHandle> OpenExisting(const std::string& path) override {
        return inner_.OpenExisting(path);
    }
    platform::Status CheckTakeOver(platform::FileHandle file, const std::string& path) override {
        return inner_.CheckTakeOver(file, path);
    }
    platform::Status RemoveOnClose(platform::FileHandle file, bool remove) override {
        return inner_.RemoveOnClose(file, remove);
    }
    platform::Status Write(platform::FileHandle file, std::string_view bytes) override {
        return inner_.Write(file, bytes);
    }
    platform::Status Flush(platform::FileHandle file) override { return inner_.Flush(file); }
    platform::Status KeepAttributes(platform::FileHandle file, const platform::FileAttributes& of) override {
        return inner_.KeepAttributes(file, of);
    }
    platform::Status MoveOver(platform::FileHandle file, const std::string& from, const std::string& to) override {
        return inner_.MoveOver(file, from, to);
    }
    platform::Status FlushMove(platform::FileHandle file, const std::string& to) override {
        return inner_.FlushMove(file, to);
    }
    platform::Status Close(platform::FileHandle file) override { return inner_.Close(file); }
    platform::StatusOr<platform::FileHandle> WaitForTurn(const std::string& key, std::uint32_t milliseconds) override {
        return inner_.WaitForTurn(key, milliseconds);
    }
    void EndTurn(platform::FileHandle turn) override { inner_.EndTurn(turn); }
    platform::Status CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        return inner_.CloseAndRemove(file, path);
    }
    platform::StatusOr<platform::FileHandle> OpenInPlace(const std::string& path) override {
        return inner_.OpenInPlace(path);
    }
    platform::StatusOr<ByteBuffer> ReadAll(platform::FileHandle file) override { return inner_.ReadAll(file); }
    platform::Status WriteAt(platform::FileHandle file, std::uint64_t offset, std::string_view bytes) override {
        return inner_.WriteAt(file, offset, bytes);
    }
    platform::Status CutAt(platform::FileHandle file, std::uint64_t length) override {
        return inner_.CutAt(file, length);
    }
    platform::Status MarkChanged(platform::FileHandle file) override { return inner_.MarkChanged(file); }
    std::string FullPath(const std::string& path) override { return inner_.FullPath(path); }
    std::string ErrorText(platform::Status failure) override { return inner_.ErrorText(failure); }
    std::uint64_t MonotonicMilliseconds() override { return inner_.MonotonicMilliseconds(); }
    void Sleep(std::uint32_t milliseconds) override { inner_.Sleep(milliseconds); }

protected:
    platform::System& inner_;
};

}  // namespace mzb::testing
