#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/forwarding_file_system.h"

namespace mzb::testing {

// The system's file system with the Nth call of a write (counted from 1 over
// create, write, flush, attributes, move, close, remove and sync) made to
// fail, once or from then on. A failed write has put half of its bytes into the file first,
// as a disk that fills up does; a failed close has released the handle all
// the same.
class FailingFileSystem final : public ForwardingFileSystem {
public:
    enum class Mode { Once, FromThenOn };
    // A code every system has a text for (EIO, ERROR_ACCESS_DENIED).
    static constexpr std::uint32_t kInjectedCode = 5;

    FailingFileSystem(int failingCall, Mode mode) : failingCall_(failingCall), mode_(mode) {}

    bool Injected() const { return injected_; }
    const std::vector<std::string>& Calls() const { return calls_; }

    platform::StatusOr<platform::FileHandle> OpenTemporary(const std::string& path) override {
        if (Fails("create")) return Injection();
        return system_.OpenTemporary(path);
    }
    platform::Status Write(platform::FileHandle file, std::string_view bytes) override {
        if (!Fails("write")) return system_.Write(file, bytes);
        system_.Write(file, bytes.substr(0, bytes.size() / 2)).Ignore();
        return Injection();
    }
    platform::Status Flush(platform::FileHandle file) override {
        return Fails("flush") ? Injection() : system_.Flush(file);
    }
    platform::Status KeepAttributes(platform::FileHandle file, const platform::FileAttributes& of) override {
        return Fails("attributes") ? Injection() : system_.KeepAttributes(file, of);
    }
    platform::Status MoveOver(platform::FileHandle file, const std::string& from, const std::string& to,
                              bool replace) override {
        return Fails("move") ? Injection() : system_.MoveOver(file, from, to, replace);
    }
    platform::Status Close(platform::FileHandle file) override {
        if (!Fails("close")) return system_.Close(file);
        system_.Close(file).Ignore();
        return Injection();
    }
    // Removing a temporary file reports nothing; a failure leaves it, and
    // the next writer takes it over.
    void CloseAndRemove(platform::FileHandle file, const std::string& path) override {
        if (Fails("remove")) {
            system_.Close(file).Ignore();
            return;
        }
        system_.CloseAndRemove(file, path);
    }
    platform::Status SyncFolderOf(const std::string& path) override {
        return Fails("sync") ? Injection() : system_.SyncFolderOf(path);
    }

private:
    bool Fails(const std::string& call) {
        calls_.push_back(call);
        const int number = static_cast<int>(calls_.size());
        const bool fails = mode_ == Mode::Once ? number == failingCall_ : number >= failingCall_;
        injected_ = injected_ || fails;
        return fails;
    }
    static platform::Status Injection() { return platform::Status::Failure(kInjectedCode); }

    int failingCall_;
    Mode mode_;
    bool injected_ = false;
    std::vector<std::string> calls_;
};

inline void PrintTo(FailingFileSystem::Mode mode, std::ostream* out) {
    *out << (mode == FailingFileSystem::Mode::Once ? "once" : "from then on");
}

}  // namespace mzb::testing
