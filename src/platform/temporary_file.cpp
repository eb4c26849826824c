#include "platform/temporary_file.h"

#include <optional>
#include <utility>

namespace mzb::platform {

namespace {

// A name that vanishes between seeing it and opening it was let go by its
// holder just then; one that does so again and again is a link to nothing.
constexpr int kVanishingsBeforeFinal = 8;
// Those before the last, and the first removal, are tried again at once:
// within the retry loop's bound, so that none of them waits.
static_assert(kVanishingsBeforeFinal <= kMostTriesAtOnce);

Status WriteFailure(Status failure) { return failure.WithKind(FailureKind::WriteFailed); }

}  // namespace

Status RemoveLeftover(System& files, const std::string& path) {
    const StatusOr<FileHandle> opened = files.OpenExisting(path);
    if (opened.Failed()) {
        const FailureKind kind = opened.GetStatus().Kind();
        if (kind == FailureKind::InUse || kind == FailureKind::NotFound) return opened.GetStatus();
        return opened.GetStatus().WithKind(FailureKind::NameTaken);
    }
    const Status ours = files.CheckTakeOver(opened.Value(), path);
    if (ours.Failed()) {
        files.Close(opened.Value()).Ignore();
        return ours.Kind() == FailureKind::NotFound ? ours : ours.WithKind(FailureKind::NameTaken);
    }
    // Where the system gives no name for the file (a path too long for it,
    // a file system that does not answer), its own facts decide: a leftover
    // never needs a person.
    const Status direct = files.CheckReachedDirectly(opened.Value(), path);
    if (direct.Failed() && direct.Kind() == FailureKind::NameTaken) {
        files.Close(opened.Value()).Ignore();
        return direct;
    }
    const Status removed = files.CloseAndRemove(opened.Value(), path);
    return removed.Failed() ? removed.WithKind(FailureKind::NameTaken) : removed;
}

// A name that keeps coming back ends the take within the budget: removed
// by a process that died, a leftover is gone after one removal, which is
// free; a removal that the system reports done while the name stays (a
// file system or a filter that accepts the removal without carrying it
// out), or a name that another program puts back, is waited out and then
// named.
StatusOr<TemporaryFile> TemporaryFile::Take(System& files, std::string path, WaitBudget& budget) {
    int vanishings = 0;
    bool removedOne = false;
    StatusOr<FileHandle> created = Retrying(budget, [&]() -> Tried<StatusOr<FileHandle>> {
        StatusOr<FileHandle> made = files.CreateNew(path);
        if (!made.Failed() || made.GetStatus().Kind() != FailureKind::AlreadyExists) return AsTried(std::move(made));
        const Status leftover = RemoveLeftover(files, path);
        if (!leftover.Failed()) return {NameTaken(), std::exchange(removedOne, true) ? Then::Pause : Then::AtOnce};
        if (leftover.Kind() == FailureKind::NotFound) {
            return {NameTaken(), ++vanishings < kVanishingsBeforeFinal ? Then::AtOnce : Then::Stop};
        }
        return AsTried(StatusOr<FileHandle>(leftover));
    });
    if (created.Failed()) return created.GetStatus();
    return TemporaryFile(files, created.Value(), std::move(path));
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)), handle_(other.handle_), path_(std::move(other.path_)) {}

TemporaryFile::~TemporaryFile() { LetGo(); }

// Removing an unused temporary file can fail only where nothing can be
// done about it; the next writer takes the leftover over.
void TemporaryFile::LetGo() {
    if (files_ != nullptr) std::exchange(files_, nullptr)->CloseAndRemove(handle_, path_).Ignore();
}

Status TemporaryFile::Replace(const std::string& target, std::string_view bytes, WaitBudget& budget) && {
    System& files = *files_;
    const Status result = WriteAndMove(target, bytes, budget);
    if (result.Failed()) {
        LetGo();
        return result;
    }
    // The new content is in place by now. A flush or a close that fails
    // only weakens how well the move outlasts a power cut; reporting it as
    // a failure would have the caller repeat a change that has been made.
    files_ = nullptr;
    files.FlushMove(handle_, target).Ignore();
    files.Close(handle_).Ignore();
    return result;
}

Status TemporaryFile::WriteAndMove(const std::string& target, std::string_view bytes, WaitBudget& budget) {
    System& files = *files_;
    const std::optional<FileAttributes> attributes = files.AttributesOf(target);
    if (attributes && attributes->readOnly) return AccessDenied();
    if (const Status status = files.Write(handle_, bytes); status.Failed()) return WriteFailure(status);
    if (const Status status = files.Flush(handle_); status.Failed()) return WriteFailure(status);
    // What the user set on the old file (hidden, not indexed, its
    // permissions) stays; a file with default attributes loses nothing of
    // its content, so a failure here fails nothing. A new file has what a
    // new file has, the archive attribute among it.
    if (attributes) files.KeepAttributes(handle_, *attributes).Ignore();
    return Retrying(budget, [&] { return files.MoveOver(handle_, path_, target); });
}

StatusOr<NewFile> NewFile::Create(System& files, std::string path) {
    const StatusOr<FileHandle> created = files.CreateNew(path);
    if (created.Failed()) return created.GetStatus();
    // Without the removal a crash may leave a part of the file; the file
    // is still written.
    files.RemoveOnClose(created.Value(), true).Ignore();
    return NewFile(files, created.Value(), std::move(path));
}

NewFile::NewFile(NewFile&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)), handle_(other.handle_), path_(std::move(other.path_)) {}

NewFile::~NewFile() {
    if (files_ != nullptr) files_->CloseAndRemove(handle_, path_).Ignore();
}

Status NewFile::Fill(std::string_view bytes) {
    if (const Status status = files_->Write(handle_, bytes); status.Failed()) return WriteFailure(status);
    if (const Status status = files_->Flush(handle_); status.Failed()) return WriteFailure(status);
    return files_->RemoveOnClose(handle_, false);
}

void NewFile::Close() {
    if (files_ != nullptr) std::exchange(files_, nullptr)->Close(handle_).Ignore();
}

}  // namespace mzb::platform
