#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

namespace mzb::platform {

// What a failure means to the portable code, beside the system's own code.
enum class FailureKind {
    Other,
    AlreadyExists,  // a file stands where none may
    InUse,          // passes by itself: another program holds the file, or is just removing it
    AccessDenied,   // refused for good: read-only, a folder, a folder that takes no new file, no right
    NotFound,       // no file at the path (its folder is there)
    NameTaken,      // a name that is not the module's to take over: a link, a second name, no plain file
    WriteFailed,    // not all the bytes reached the disk, as on a full disk
};

// How a call of the seam went: success, or the system's own code for its
// error (errno on POSIX, GetLastError() on Win32). The code travels with the
// failure because the calls that clean up after it overwrite the thread's
// last error.
class [[nodiscard]] Status {
public:
    Status() = default;  // success
    // A code of 0 would read as success, so the implementations never pass one.
    static Status Failure(std::uint32_t systemCode, FailureKind kind = FailureKind::Other) {
        return Status(systemCode, kind);
    }

    bool Failed() const { return code_ != 0; }
    std::uint32_t SystemCode() const { return code_; }
    FailureKind Kind() const { return kind_; }

    // The same failure, meaning something else to the caller.
    Status WithKind(FailureKind kind) const { return Status(code_, kind); }

    // Says in the code that a failure here changes nothing the caller could act on.
    void Ignore() const {}

private:
    Status(std::uint32_t code, FailureKind kind) : code_(code), kind_(kind) {}

    std::uint32_t code_ = 0;
    FailureKind kind_ = FailureKind::Other;
};

// The failure of a StatusOr made from a success without a value: a fault of
// the code, never of the system (no system code has this bit).
constexpr std::uint32_t kNoValueCode = 0x20000000;

// A value, or the failure that kept the call from giving one.
template <typename T>
class [[nodiscard]] StatusOr {
public:
    StatusOr(T value) : value_(std::move(value)) {}
    // Only for a failure: a success carries its value, so a success here
    // becomes the failure kNoValueCode.
    StatusOr(Status failure) : status_(failure.Failed() ? failure : Status::Failure(kNoValueCode)) {}

    bool Failed() const { return status_.Failed(); }
    Status GetStatus() const { return status_; }

    // The value; asked of a failure, an exception that ends the call with
    // the error rather than reading what is not there.
    T& Value() & { return Checked(), *value_; }
    const T& Value() const& { return Checked(), *value_; }
    T&& Value() && { return Checked(), std::move(*value_); }

private:
    void Checked() const {
        if (!value_) throw std::logic_error("a value was asked of a failed call");
    }

    Status status_;
    std::optional<T> value_;
};

}  // namespace mzb::platform
