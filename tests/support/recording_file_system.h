/*
 * Counts each call under its SeamCall value and then hands it to MappedFileSystem, which
 * translates the paths and reaches the system. Counting comes before the two switches are looked
 * at, so a refused read or a skipped flush still shows up in the counts. To measure one step, call
 * ForgetCalls() after the setup, run the step and then read Calls() or AllCalls().
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "support/mapped_file_system.h"

namespace mzb::testing {

// The calls of the seam, for counting them.
enum class SeamCall {
    ExecutablePath,
    AttributesOf,
    ReadWholeFile,
    OpenTemporary,
    Write,
    Flush,
    KeepAttributes,
    MoveOver,
    Close,
    CloseAndRemove,
    SyncFolderOf,
    FullPath,
    ErrorText,
    MonotonicMilliseconds,
    Sleep,
    // Must stay last and the values consecutive from 0, since they index counts_: ExecutablePath
    // is 0, Sleep is 14, and Count is 15, the array's size. It names no call, so it must not be
    // passed to Calls().
    Count
};

// The files of a host program in a root such as "C:\Sim\", below a local
// folder (see MappedFileSystem), counting every call of the seam. Reads can
// be refused, as when another program holds the file, and the flushes to the
// disk can be left out, for measuring what is not the disk.
class RecordingFileSystem : public MappedFileSystem {
public:
    // The closing separator is needed: the executable's path is this text with "host.exe" put
    // straight after it, and Local() drops exactly these 7 characters, so "C:\Sim\a.txt" leaves
    // "a.txt" to go below the local folder.
    static constexpr const char* kHostFolder = "C:\\Sim\\";

    explicit RecordingFileSystem(std::string localFolder, std::string root = kHostFolder)
        : MappedFileSystem(std::move(localFolder), std::move(root)) {}

    int Calls(SeamCall call) const { return counts_[static_cast<std::size_t>(call)]; }
    int AllCalls() const {
        int all = 0;
        for (int count : counts_) all += count;
        return all;
    }
    void ForgetCalls() { counts_.fill(0); }

    // Every read fails with this failure until it is cleared.
    std::optional<platform::Status> refuseReads;
    // Covers both Flush and SyncFolderOf, which then return a default Status without reaching the
    // disk.
    bool skipFlushes = false;

    std::string ExecutablePath() override {
        Count(SeamCall::ExecutablePath);
        return MappedFileSystem::ExecutablePath();
    }
    std::optional<platform::FileAttributes> AttributesOf(const std::string& path) override {
        Count(SeamCall::AttributesOf);
        return MappedFileSystem::AttributesOf(path);
    }
    platform::StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        Count(SeamCall::ReadWholeFile);
        // Returns a copy of the failure without touching the file, and the setting stays for the
        // next read. A caller that tries three times meets it three times and leaves a count of 3.
        if (refuseReads) return *refuseReads;
        return MappedFileSystem::ReadWholeFile(path);
    }
    platform::StatusOr<platform::FileHandle> OpenTemporary(const std::string& path) override {
        Count(SeamCall::OpenTemporary);
        return MappedFileSystem::OpenTemporary(path);
    }
    platform::Status Write(platform::FileHandle file, std::string_view bytes) override {
        Count(SeamCall::Write);
        // MappedFileSystem has no Write of its own, so this runs the one inherited from
        // ForwardingFileSystem; a call that names just a handle has no path to map.
        return MappedFileSystem::Write(file, bytes);
    }
    platform::Status Flush(platform::FileHandle file) override {
        Count(SeamCall::Flush);
        return skipFlushes ? platform::Status() : MappedFileSystem::Flush(file);
    }
    platform::Status KeepAttributes(platform::FileHandle file, const platform::FileAttributes& of) override {
        Count(SeamCall::KeepAttributes);
        return MappedFileSystem::KeepAttributes(file, of);
    }
    platform::Status MoveOver(platform::FileHandle file, const std::string& from, const std::string& to,
                              bool replace) override {
        Count(SeamCall::MoveOver);
        return MappedFileSystem::MoveOver(file, from, to, replace);
    }
    platform::Status Close(platform::FileHandle file) override {
        Count(SeamCall::Close);
        return MappedFileSystem::Close(file);
    }
    void CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        Count(SeamCall::CloseAndRemove);
        MappedFileSystem::CloseAndRemove(file, path);
    }
    platform::Status SyncFolderOf(const std::string& path) override {
        Count(SeamCall::SyncFolderOf);
        return skipFlushes ? platform::Status() : MappedFileSystem::SyncFolderOf(path);
    }
    std::string FullPath(const std::string& path) override {
        Count(SeamCall::FullPath);
        return MappedFileSystem::FullPath(path);
    }
    std::string ErrorText(platform::Status failure) override {
        Count(SeamCall::ErrorText);
        return MappedFileSystem::ErrorText(failure);
    }
    std::uint64_t MonotonicMilliseconds() override {
        Count(SeamCall::MonotonicMilliseconds);
        return MappedFileSystem::MonotonicMilliseconds();
    }
    void Sleep(std::uint32_t milliseconds) override {
        Count(SeamCall::Sleep);
        MappedFileSystem::Sleep(milliseconds);
    }

private:
    void Count(SeamCall call) { ++counts_[static_cast<std::size_t>(call)]; }

    // The braces start every count at 0. These are plain ints without a lock, so calls from
    // several threads at once would need guarding by the test.
    std::array<int, static_cast<std::size_t>(SeamCall::Count)> counts_{};
};

}  // namespace mzb::testing
