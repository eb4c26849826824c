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

Status InPlaceFile::PutEnd(std::uint64_t at, std::string_view end, bool cut) {
    if (!end.empty()) {
        if (const Status written = files_->WriteAt(handle_, at, end); written.Failed()) return written;
    }
    return cut ? files_->CutAt(handle_, at + end.size()) : Status();
}

// The mark is the backup program's, and a change without it loses nothing;
// it goes before the flush, which then takes it to the disk too. The undo
// cuts in any case: a write that failed may have put a part of its bytes
// there.
Status InPlaceFile::ChangeEnd(std::uint64_t at, std::string_view oldEnd, std::string_view newEnd) {
    Status changed = PutEnd(at, newEnd, newEnd.size() < oldEnd.size());
    if (!changed.Failed()) {
        files_->MarkChanged(handle_).Ignore();
        changed = files_->Flush(handle_);
    }
    if (!changed.Failed()) return changed;
    if (!PutEnd(at, oldEnd, true).Failed()) files_->Flush(handle_).Ignore();
    return changed.WithKind(FailureKind::WriteFailed);
}

}  // namespace mzb::platform
