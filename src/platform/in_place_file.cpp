#include "platform/in_place_file.h"

#include <utility>

namespace mzb::platform {

InPlaceFile::InPlaceFile(InPlaceFile&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)), handle_(other.handle_) {}

InPlaceFile::~InPlaceFile() { Close(); }

// A close that fails after a change changes nothing of it.
void InPlaceFile::Close() {
    if (files_ != nullptr) std::exchange(files_, nullptr)->Close(handle_).Ignore();
}

StatusOr<ByteBuffer> InPlaceFile::ReadAll() { return files_->ReadAll(handle_); }

// A cut that fails has changed nothing.
EndChange InPlaceFile::ChangeEnd(std::uint64_t at, std::string_view oldEnd, std::string_view newEnd,
                                 WaitBudget& budget) {
    const bool cut = !oldEnd.empty();
    if (cut) {
        const Status status = Retrying(budget, [&] { return files_->CutAt(handle_, at); });
        if (status.Failed()) return {IsTransient(status) ? status : status.WithKind(FailureKind::WriteFailed), true};
    }
    Status changed = WriteBehindCut(at, newEnd, cut);
    if (!changed.Failed()) {
        // The mark is the backup program's, and a change without it loses
        // nothing; it goes before the flush, which takes it to the disk too.
        files_->MarkChanged(handle_).Ignore();
        changed = files_->Flush(handle_);
    }
    if (!changed.Failed()) return {changed, false};
    return {changed.WithKind(FailureKind::WriteFailed), PutBack(at, oldEnd)};
}

// A power cut may bring the file system's record of a cut to the disk after
// bytes written behind it: they would then stand amid the bytes cut off.
// So a cut is on the disk before anything is written where it was.
Status InPlaceFile::WriteBehindCut(std::uint64_t at, std::string_view end, bool afterCut) {
    if (end.empty()) return Status();
    if (afterCut) {
        if (const Status flushed = files_->Flush(handle_); flushed.Failed()) return flushed;
    }
    return files_->WriteAt(handle_, at, end);
}

// The same way back: whatever of the new end a failed write put there is
// cut off first, then the old end written. A change reported as failed must
// not stay made, or its next try makes it twice: the old end goes back even
// where the flush between fails.
bool InPlaceFile::PutBack(std::uint64_t at, std::string_view oldEnd) {
    if (files_->CutAt(handle_, at).Failed()) return false;
    if (!oldEnd.empty()) {
        files_->Flush(handle_).Ignore();
        if (files_->WriteAt(handle_, at, oldEnd).Failed()) return false;
    }
    files_->Flush(handle_).Ignore();
    return true;
}

}  // namespace mzb::platform
