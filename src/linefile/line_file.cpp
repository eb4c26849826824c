#include "linefile/line_file.h"

#include <algorithm>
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

// Closed again when it cannot be read, before the caller reads it
// otherwise; kept open until the change otherwise. Written, every line end
// becomes CR LF and the last line gets one: the bytes of a file in another
// form are kept for a change that cuts some of them off.
std::optional<LineList> LineFileHold::ReadInPlace() {
    platform::StatusOr<platform::InPlaceFile> opened = platform::InPlaceFile::Open(files_, canonical_, budget_);
    if (opened.Failed()) return std::nullopt;
    platform::StatusOr<ByteBuffer> read = opened.Value().ReadAll();
    if (read.Failed()) return std::nullopt;
    ByteBuffer bytes = std::move(read).Value();
    const std::size_t size = bytes.size();
    LineList lines = LineList::ParseKeepingOtherForms(bytes);
    asWritten_ = size;
    if (!bytes.empty()) {
        const std::string_view written = lines.Text();
        asWritten_ = static_cast<std::size_t>(
            std::mismatch(bytes.begin(), bytes.end(), written.begin(), written.end()).first - bytes.begin());
        otherForm_ = std::move(bytes);
    }
    inPlace_.emplace(std::move(opened).Value());
    return lines;
}

// A change that keeps the first `kept` lines changes the file from the
// start of the next on, or from the first byte that a rewrite would change
// before it; in place only when the kept lines stand in the file whole
// before that byte, but perhaps for the last one's line end. Otherwise
// (lines ended by LF alone, say) a cut there would take a line that stays.
std::optional<std::size_t> LineFileHold::InPlaceFrom(const LineList& lines, std::int32_t kept) const {
    if (!inPlace_) return std::nullopt;
    if (kept > 0 && lines.Offset(kept - 1) + lines.Line(kept - 1).size() > asWritten_) return std::nullopt;
    return std::min(lines.Offset(kept), asWritten_);
}

// The file's bytes as read, from `from` on; of the lines ReadToChange gave,
// as they were.
std::string_view LineFileHold::AsReadFrom(const LineList& lines, std::size_t from) const {
    if (!otherForm_.empty()) return View(otherForm_).substr(from);
    return lines.Text().substr(from, asWritten_ - from);
}

void LineFileHold::Append(LineList& lines, std::string_view line) {
    const std::optional<std::size_t> from = InPlaceFrom(lines, lines.Count());
    // Empty, or of the bytes kept as read: nothing of the lines' text,
    // which the add may move.
    const std::string_view oldEnd = from ? AsReadFrom(lines, *from) : std::string_view();
    lines.Append(line);
    if (!from) return Replace(lines);
    ChangeInPlace(*from, oldEnd, lines.Text().substr(*from));
}

void LineFileHold::RemoveLast(LineList& lines) {
    const std::optional<std::size_t> from = InPlaceFrom(lines, lines.Count() - 1);
    const std::string oldEnd(from ? AsReadFrom(lines, *from) : std::string_view());
    lines.RemoveLast();
    if (!from) return Replace(lines);
    ChangeInPlace(*from, oldEnd, lines.Text().substr(*from));
}

void LineFileHold::WriteBack(const LineList& lines) {
    const std::optional<std::size_t> from = InPlaceFrom(lines, lines.Count());
    if (!from) return Replace(lines);
    const std::string_view oldEnd = AsReadFrom(lines, *from);
    const std::string_view newEnd = lines.Text().substr(*from);
    if (oldEnd != newEnd) ChangeInPlace(*from, oldEnd, newEnd);
}

void LineFileHold::CutAfterCopy(const LineList& lines, const LineList& cut, platform::NewFile& copy) {
    const std::optional<std::size_t> from = InPlaceFrom(lines, 1);
    if (from) return ChangeInPlace(*from, AsReadFrom(lines, *from), cut.Text().substr(*from), &copy);
    Replace(cut);
    copy.Close();
}

// Every failure of it is one of writing the bytes, the write error; but for
// a cut that another program keeps out for longer than the budget (a view
// of the file mapped into its memory), which leaves the file as it was and
// is named. A copy of what the file held is kept once the file no longer
// holds it all, and only then.
void LineFileHold::ChangeInPlace(std::size_t at, std::string_view oldEnd, std::string_view newEnd,
                                 platform::NewFile* copy) {
    const platform::EndChange changed = inPlace_->ChangeEnd(at, oldEnd, newEnd, budget_);
    inPlace_.reset();
    if (copy != nullptr && !changed.asItWas) copy->Close();
    if (!changed.status.Failed()) return;
    if (platform::IsTransient(changed.status)) throw CannotCreate(files_, path_, changed.status);
    throw messages::StreamWriteError();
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
