#include "platform/waiting.h"

#include <algorithm>

namespace mzb::platform {

namespace {

constexpr std::uint32_t kLongestPause = 100;

}  // namespace

bool WaitBudget::WaitBeforeRetry() {
    const std::uint64_t now = files_.MonotonicMilliseconds();
    if (!started_) {
        started_ = true;
        start_ = now;
    }
    const std::uint64_t spent = now - start_;
    if (spent >= bound_) return false;
    const auto pause = static_cast<std::uint32_t>(std::min<std::uint64_t>(pause_, bound_ - spent));
    files_.Sleep(pause);
    pause_ = std::min(pause_ * 2, kLongestPause);
    return true;
}

bool IsTransient(FileSystem& files, Status failure, const std::string& path) {
    switch (failure.Kind()) {
    case FailureKind::InUse: return true;
    case FailureKind::AccessDenied: {
        const std::optional<FileAttributes> attributes = files.AttributesOf(path);
        return attributes && !attributes->readOnly;
    }
    default: return false;
    }
}

}  // namespace mzb::platform
