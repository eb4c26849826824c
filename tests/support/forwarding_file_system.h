#pragma once

#include "platform/file_system.h"

namespace mzb::testing {

// Passes every call to the system's implementation; tests override the calls
// they want to see or change.
class ForwardingFileSystem : public platform::FileSystem {
public:
    std::string_view PathSeparators() const override { return system_.PathSeparators(); }
    std::string ExecutablePath() override { return system_.ExecutablePath(); }
    bool FileExists(const std::string& path) override { return system_.FileExists(path); }
    bool IsReadOnlyFile(const std::string& path) override { return system_.IsReadOnlyFile(path); }
    platform::StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        return system_.ReadWholeFile(path);
    }
    platform::StatusOr<platform::FileHandle> CreateNew(const std::string& path) override {
        return system_.CreateNew(path);
    }
    platform::Status Write(platform::FileHandle file, std::string_view bytes) override {
        return system_.Write(file, bytes);
    }
    platform::Status Flush(platform::FileHandle file) override { return system_.Flush(file); }
    platform::Status Close(platform::FileHandle file) override { return system_.Close(file); }
    platform::Status MoveOver(const std::string& from, const std::string& to) override {
        return system_.MoveOver(from, to);
    }
    platform::Status Remove(const std::string& path) override { return system_.Remove(path); }
    platform::Status SyncFolderOf(const std::string& path) override { return system_.SyncFolderOf(path); }
    std::string FullPath(const std::string& path) override { return system_.FullPath(path); }
    std::string ErrorText(platform::Status failure) override { return system_.ErrorText(failure); }

protected:
    platform::FileSystem& system_ = platform::SystemFileSystem();
};

}  // namespace mzb::testing
