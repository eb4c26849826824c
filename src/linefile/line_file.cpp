#include "linefile/line_file.h"

#include <utility>

#include "base/messages.h"

namespace mzb::linefile {

namespace {

constexpr std::string_view kTitleLine = "[Titelzeile]:";

Error CannotOpen(platform::System& files, const std::string& path, platform::Status failure) {
    return messages::CannotOpen(files.FullPath(path), files.ErrorText(failure));
}

// A read at `readPath` that waits out other programs holding the file; the
// message names `shownPath`.
LineList ReadWaiting(platform::System& files, const std::string& readPath, const std::string& shownPath,
                     platform::WaitBudget& budget) {
    platform::StatusOr<ByteBuffer> read = platform::Retrying(budget, [&] { return files.ReadWholeFile(readPath); });
    if (read.Failed()) throw CannotOpen(files, shownPath, read.GetStatus());
    return LineList::ParseOwned(std::move(read).Value());
}

LineList TitleOnly() {
    LineList title;
    title.Append(kTitleLine);
    return title;
}

}  // namespace

Error CannotCreate(platform::System& files, const std::string& path, platform::Status failure) {
    return messages::CannotCreate(files.FullPath(path), files.ErrorText(failure));
}

LineFileHold::LineFileHold(platform::System& files, std::string path, platform::WaitBudget& budget)
    : files_(files), path_(std::move(path)), canonical_(files_.CanonicalPath(path_)), budget_(budget) {
    // A path the system refuses is refused by every call alike: the
    // operation goes on without a hold and fails where it reads or writes.
    platform::StatusOr<platform::HoldNames> names = platform::HoldNamesOf(files_, canonical_);
    if (names.Failed()) {
        unavailable_ = names.GetStatus();
        return;
    }
    names_.emplace(std::move(names).Value());
    TakeTurn();
    TakeTemporary();
}

// Waited for longer than the budget: the file cannot be had now. No turns
// to be had: the hold alone keeps the changes apart.
void LineFileHold::TakeTurn() {
    platform::StatusOr<platform::Turn> turn = platform::Turn::Take(files_, names_->turnKey, budget_);
    if (!turn.Failed()) {
        turn_.emplace(std::move(turn).Value());
    } else if (platform::IsTransient(turn.GetStatus())) {
        throw CannotOpen(files_, path_, turn.GetStatus());
    }
}

// Held elsewhere for longer than the budget: the file cannot be had now.
// Not to be made at all: the operation goes on and fails where it writes.
void LineFileHold::TakeTemporary() {
    platform::StatusOr<platform::TemporaryFile> taken =
        platform::TemporaryFile::Take(files_, names_->temporaryPath, budget_);
    if (!taken.Failed()) {
        temporary_.emplace(std::move(taken).Value());
        return;
    }
    switch (taken.GetStatus().Kind()) {
    case platform::FailureKind::InUse: throw CannotOpen(files_, path_, taken.GetStatus());
    // A person sees what to remove.
    case platform::FailureKind::NameTaken: throw CannotCreate(files_, names_->temporaryPath, taken.GetStatus());
    default: unavailable_ = taken.GetStatus();
    }
}

bool LineFileHold::Exists() { return platform::FileExists(files_, canonical_); }

LineList LineFileHold::Read() { return ReadWaiting(files_, canonical_, path_, budget_); }

// A file that cannot be changed in place is read as any other: the same
// waiting, the same messages. Without the temporary file nothing keeps
// other processes out: the change then goes the way that fails for want
// of it.
LineList LineFileHold::ReadToChange() {
    std::optional<LineList> lines;
    if (temporary_) lines = ReadInPlace();
    return lines ? std::move(*lines) : Read();
}

// Closed again, unless kept, before the caller reads it otherwise.
std::optional<LineList> LineFileHold::ReadInPlace() {
    platform::StatusOr<platform::InPlaceFile> opened = platform::InPlaceFile::Open(files_, canonical_, budget_);
    if (opened.Failed()) return std::nullopt;
    platform::StatusOr<ByteBuffer> read = opened.Value().ReadAll();
    if (read.Failed()) return std::nullopt;
    const std::size_t size = read.Value().size();
    LineList lines = LineList::ParseOwned(std::move(read).Value());
    // Written, every line end becomes CR LF and the last line gets one: as
    // many bytes only when they are so already.
    if (lines.Text().size() == size) inPlace_.emplace(std::move(opened).Value());
    return lines;
}

void LineFileHold::Append(LineList& lines, std::string_view line) {
    const std::size_t end = lines.Text().size();
    lines.Append(line);
    if (!inPlace_) return Replace(lines);
    ChangeInPlace(end, {}, lines.Text().substr(end));
}

void LineFileHold::RemoveLast(LineList& lines) {
    const std::size_t start = lines.Offset(lines.Count() - 1);
    const std::string removed(lines.Text().substr(start));
    lines.RemoveLast();
    if (!inPlace_) return Replace(lines);
    ChangeInPlace(start, removed, {});
}

void LineFileHold::WriteBack(const LineList& lines) {
    if (!inPlace_) Replace(lines);
}

// Every failure of it is one of writing the bytes: the write error.
void LineFileHold::ChangeInPlace(std::size_t at, std::string_view oldEnd, std::string_view newEnd) {
    const platform::Status changed = inPlace_->ChangeEnd(at, oldEnd, newEnd);
    inPlace_.reset();
    if (changed.Failed()) throw messages::StreamWriteError();
}

void LineFileHold::Replace(const LineList& lines) {
    inPlace_.reset();  // no file held open can be replaced
    if (!temporary_) throw CannotCreate(files_, path_, unavailable_);
    platform::TemporaryFile temporary = std::move(*temporary_);
    temporary_.reset();
    const platform::Status replaced = std::move(temporary).Replace(canonical_, lines.Text(), budget_);
    if (!replaced.Failed()) return;
    if (replaced.Kind() == platform::FailureKind::WriteFailed) throw messages::StreamWriteError();
    // The line file's own path, not that of the new file beside it.
    throw CannotCreate(files_, path_, replaced);
}

LineList ReadLines(platform::System& files, const std::string& path, platform::WaitBudget& budget) {
    return ReadWaiting(files, path, path, budget);
}

LineList EnsureAndReadLines(platform::System& files, const std::string& path, platform::WaitBudget& budget) {
    LineFileHold hold(files, path, budget);
    if (hold.Exists()) return hold.Read();
    LineList title = TitleOnly();
    hold.Replace(title);
    return title;
}

LineList AsReadBack(LineList lines) {
    if (lines.ReadsBackAsIs()) return lines;
    return LineList::Parse(lines.Text());
}

}  // namespace mzb::linefile
