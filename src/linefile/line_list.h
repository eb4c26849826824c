#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_buffer.h"

namespace mzb::linefile {

// The lines of a line file, held as the bytes the file gets when written:
// every line followed by CR LF. Lines are found on demand; a read of a file
// costs one scan over its bytes, not a record per line.
class LineList {
public:
    // The lines of a file's bytes: CR, LF, CR LF each end a line; a last line
    // needs no line end; every other byte, zero included, belongs to its line.
    static LineList Parse(std::string_view bytes);
    // The same, taking over the buffer: bytes that are already in written
    // form are kept as they are, without a copy.
    static LineList ParseOwned(ByteBuffer&& bytes);
    // The same for bytes that a change must still know as they were read:
    // the buffer is taken over, and left empty, when its bytes are in the
    // written form or are so but for the last line's end (they are then
    // the first bytes of Text()); bytes in any other form stay in it.
    static LineList ParseKeepingOtherForms(ByteBuffer& bytes);

    std::int32_t Count() const { return count_; }
    // The entries: the lines below the title line (-1 for a file without a line).
    std::int32_t EntryCount() const { return count_ - 1; }
    // Line `index` counted from 0; the list index error when there is none.
    std::string_view Line(std::int32_t index) const;
    // Where line `index` begins in Text(), Text().size() for the line after
    // the last; the list index error for any other index.
    std::size_t Offset(std::int32_t index) const;

    // Adds a line behind the last, as it is (a CR or LF in it splits it only
    // when the file is read again).
    void Append(std::string_view line);
    // Removes the last line, if there is one.
    void RemoveLast();
    // Keeps the first `count` lines; the range error for a negative count.
    void Truncate(std::int32_t count);

    // The bytes of the file: each line and CR LF; nothing for no lines.
    std::string_view Text() const { return View(text_); }
    // Whether reading Text() back gives these same lines: not once a line
    // with a CR or LF of its own was appended.
    bool ReadsBackAsIs() const { return !indexed_; }

private:
    // A line's number and where it begins in text_.
    struct LineStart {
        std::int32_t line;
        std::size_t offset;
    };

    static LineList FromWrittenForm(ByteBuffer&& text, std::size_t lineFeeds);
    static LineList FromOtherForm(std::string_view bytes);

    void AppendPlain(std::string_view line);
    void CountOneMore();
    std::size_t StartOf(std::int32_t line) const;
    std::size_t SearchStart(std::int32_t line) const;
    void BuildIndex();
    void ForgetFrom(std::int32_t line);

    ByteBuffer text_;
    std::int32_t count_ = 0;
    // Until a line with a CR or LF of its own is appended, every LF in text_
    // ends a line, and lines are found by their LFs, from the nearest known
    // start. From then on each line's start is kept.
    bool indexed_ = false;
    std::vector<std::size_t> starts_;
    mutable LineStart lastFound_{0, 0};
};

}  // namespace mzb::linefile
