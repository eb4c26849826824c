#include "refhost/src/desktop/file_holder.h"

#include <windows.h>

#include "refhost/files/win32_files.h"
#include "refhost/src/calling/call_activity.h"

namespace mzb::refhost {

namespace {

HANDLE OpenAs(const std::string& path, const HoldMode& mode) {
    const DWORD access = (mode.read ? GENERIC_READ : 0) | (mode.write ? GENERIC_WRITE : 0);
    const DWORD share = (mode.shareRead ? FILE_SHARE_READ : 0) | (mode.shareWrite ? FILE_SHARE_WRITE : 0) |
                        (mode.shareDelete ? FILE_SHARE_DELETE : 0);
    // Of any length, as a program of today opens it.
    return CreateFileW(files::LongPath(path).c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

}  // namespace

FileHolder::FileHolder(std::string path, const HoldMode& mode, const HoldTiming& timing)
    : path_(std::move(path)), mode_(mode), timing_(timing), handle_(INVALID_HANDLE_VALUE) {
    Open();
    if (handle_ == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();  // before the text is built
        throw SystemError("open " + path_, error);
    }
    if (timing_.periodMs > 0) {
        thread_.Run([this] { HoldEveryPeriod(); });
    } else if (timing_.durationMs > 0) {
        thread_.Run([this] { CloseAfterDuration(); });
    }
}

FileHolder::~FileHolder() {
    thread_.Stop();
    CloseHandleNow();
}

HoldCounts FileHolder::Counts() const { return {opened_.load(), refused_.load(), overlapped_.load()}; }

// With the view mapped, or not open at all; the last error tells why.
void FileHolder::Open() {
    handle_ = OpenAs(path_, mode_);
    if (handle_ == INVALID_HANDLE_VALUE || !mode_.mapped) return;
    mapping_ = CreateFileMappingW(handle_, nullptr, PAGE_READONLY, 0, 0, nullptr);
    view_ = mapping_ != nullptr ? MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (view_ != nullptr) return;
    const DWORD error = GetLastError();
    CloseHandleNow();
    SetLastError(error);
}

void FileHolder::CloseHandleNow() {
    if (view_ != nullptr) UnmapViewOfFile(view_);
    if (mapping_ != nullptr) CloseHandle(mapping_);
    view_ = nullptr;
    mapping_ = nullptr;
    if (handle_ == INVALID_HANDLE_VALUE) return;
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

void FileHolder::CloseAfterDuration() {
    thread_.StopRequestedBefore(std::chrono::steady_clock::now() + std::chrono::milliseconds(timing_.durationMs));
    CloseHandleNow();
}

// Window k opens at start + k * period and closes a duration later; a
// refused open skips that window.
void FileHolder::HoldEveryPeriod() {
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::milliseconds duration(timing_.durationMs);
    const std::chrono::milliseconds period(timing_.periodMs);
    for (long long window = 0;; ++window) {
        const auto opensAt = start + window * period;
        if (window > 0) {
            if (thread_.StopRequestedBefore(opensAt)) return;
            Open();
            if (handle_ == INVALID_HANDLE_VALUE) {
                ++refused_;
                continue;
            }
            ++opened_;
        }
        // Any call begun before the close that had not ended at the open
        // overlaps this window.
        const std::uint32_t endedAtOpen = call_activity::Ended();
        const bool stopped = thread_.StopRequestedBefore(opensAt + duration);
        CloseHandleNow();
        if (call_activity::Begun() > endedAtOpen) ++overlapped_;
        if (stopped) return;
    }
}

}  // namespace mzb::refhost
