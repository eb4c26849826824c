/*
 * Gives test doubles a complete file system to start from: each override hands its arguments
 * unchanged to the implementation behind system_ and returns the answer as it came, failures
 * included. A derived class replaces just the calls it wants to see or change and still reaches
 * the real operation through system_.
 */
#pragma once

#include "platform/file_system.h"

namespace mzb::testing {

// Passes every call to the system's implementation; tests override the calls
// they want to see or change.
class ForwardingFileSystem : public platform::FileSystem {
public:
    std::string ExecutablePath() override { return system_.ExecutablePath(); }
    std::optional<platform::FileAttributes> AttributesOf(const std::string& path) override {
        return system_.AttributesOf(path);
    }
    platform::StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        return system_.ReadWholeFile(path);
    }
    platform::StatusOr<platform::FileHandle> OpenTemporary(const std::string& path) override {
        return system_.OpenTemporary(path);
    }
    platform::Status Write(platform::FileHandle file, std::string_view bytes) override {
        return system_.Write(file, bytes);
    }
    platform::Status Flush(platform::FileHandle file) override { return system_.Flush(file); }
    platform::Status KeepAttributes(platform::FileHandle file, const platform::FileAttributes& of) override {
        return system_.KeepAttributes(file, of);
    }
    platform::Status MoveOver(platform::FileHandle file, const std::string& from, const std::string& to,
                              bool replace) override {
        return system_.MoveOver(file, from, to, replace);
    }
    platform::Status Close(platform::FileHandle file) override { return system_.Close(file); }
    // Returns nothing, so a caller can't learn from this call whether the file was really removed;
    // a test has to look at the folder itself.
    void CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        system_.CloseAndRemove(file, path);
    }
    platform::Status SyncFolderOf(const std::string& path) override { return system_.SyncFolderOf(path); }
    std::string FullPath(const std::string& path) override { return system_.FullPath(path); }
    std::string ErrorText(platform::Status failure) override { return system_.ErrorText(failure); }
    std::uint64_t MonotonicMilliseconds() override { return system_.MonotonicMilliseconds(); }
    void Sleep(std::uint32_t milliseconds) override { system_.Sleep(milliseconds); }

protected:
    // Bound when the double is constructed and not owned by it. Derived classes call through it
    // directly to reach the real operation without passing through their own overrides again.
    platform::FileSystem& system_ = platform::SystemFileSystem();
};

}  // namespace mzb::testing
