#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "linefile/line_list.h"
#include "platform/hold_names.h"
#include "platform/in_place_file.h"
#include "platform/system.h"
#include "platform/temporary_file.h"
#include "platform/turn.h"
#include "platform/waiting.h"

namespace mzb::linefile {

// One operation on a line file. From before its read to its last write it
// holds the file's temporary file, which keeps every other process using
// the module on the same file waiting, whatever spelling of the file's path
// it uses; and it waits for other programs that hold the file, within the
// step's budget. A device is never read or written (the system refuses
// it): it gives the open or the create message. Messages name the path as
// given.
//
// A change is made where the file lies whenever the lines it keeps stand
// in the file as a rewrite would write them, but perhaps for the last one's
// line end: it cuts off what follows them and writes what the change puts
// behind them. So it is for every change of a file in the form the module
// writes (every line ended by CR LF, nothing else): the add, the remove,
// the reset and the archive at the limit, whose entries stand in the copy.
// Every other change writes the whole file anew and moves it into place.
// The bytes on the disk are the same either way.
class LineFileHold {
public:
    // Takes the temporary file: the open message when another process holds
    // it for longer than the budget allows, the create message naming the
    // temporary file when something at its name is not the module's.
    LineFileHold(platform::System& files, std::string path, platform::WaitBudget& budget);

    // The one form of the file's path that every spelling of it gives: the
    // file is read and written there, and archive copies are named from it.
    const std::string& CanonicalPath() const { return canonical_; }
    // Whether the line file is there as a file.
    bool Exists();
    // The whole file as lines; the open message when it cannot be read.
    LineList Read();
    // The same, for a change: read through the file opened in place where
    // it can be, and kept open until the change.
    LineList ReadToChange();
    // Adds the line behind the lines ReadToChange gave and puts them in the
    // file's place. Messages and outcome as Replace. Ends the hold.
    void Append(LineList& lines, std::string_view line);
    // Removes the last of the lines ReadToChange gave, of which there is
    // one at least, and puts the rest in the file's place. Ends the hold.
    void RemoveLast(LineList& lines);
    // Puts the lines ReadToChange gave back in the file's place, which holds
    // them as they are already when they are in the written form.
    void WriteBack(const LineList& lines);
    // Puts `cut`, the title line of the lines ReadToChange gave and what
    // follows it now, in the file's place, once `copy` holds those lines
    // whole: the copy is kept as soon as the file no longer holds them all,
    // and removed when a failure leaves the file as it was. Messages as
    // Replace. Ends the hold.
    void CutAfterCopy(const LineList& lines, const LineList& cut, platform::NewFile& copy);
    // Replaces the file's whole content with the lines; the create message or
    // the stream write error when that fails, and the file is then as it was.
    // Ends the hold.
    void Replace(const LineList& lines);

private:
    void TakeTurn();
    void TakeTemporary();
    std::optional<LineList> ReadInPlace();
    std::optional<std::size_t> InPlaceFrom(const LineList& lines, std::int32_t kept) const;
    std::string_view AsReadFrom(const LineList& lines, std::size_t from) const;
    void ChangeInPlace(std::size_t at, std::string_view oldEnd, std::string_view newEnd,
                       platform::NewFile* copy = nullptr);

    platform::System& files_;
    std::string path_;
    std::string canonical_;
    platform::WaitBudget& budget_;
    std::optional<platform::HoldNames> names_;  // none for a path the system refuses
    std::optional<platform::Turn> turn_;        // ended after the hold is let go
    std::optional<platform::TemporaryFile> temporary_;
    platform::Status unavailable_;  // why there is no temporary file, when none can be made
    // The line file opened in place; closed before the hold is let go.
    std::optional<platform::InPlaceFile> inPlace_;
    // Of the file as read in place: how many of its first bytes are those
    // a rewrite gives, and all its bytes where the others are not.
    std::size_t asWritten_ = 0;
    ByteBuffer otherForm_;
};

// The create message of a file at `path`.
Error CannotCreate(platform::System& files, const std::string& path, platform::Status failure);

// The whole file as lines, read without the hold (a write replaces the file
// in one step); the open message when it cannot be read.
LineList ReadLines(platform::System& files, const std::string& path, platform::WaitBudget& budget);

// Creates the file holding only the title line when no file is at the path,
// then the lines the file holds: one operation.
LineList EnsureAndReadLines(platform::System& files, const std::string& path, platform::WaitBudget& budget);

// The lines as a read of the file that holds their bytes gives them: the
// same list, unless a line of it holds a line end of its own.
LineList AsReadBack(LineList lines);

}  // namespace mzb::linefile
