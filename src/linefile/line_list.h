#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mzb::linefile {

// The lines of a line file, held as the bytes the file gets when written
// (every line followed by CR LF) with the start of each line.
class LineList {
public:
    // The lines of a file's bytes: CR, LF, CR LF each end a line; a last line
    // needs no line end; every other byte, zero included, belongs to its line.
    static LineList Parse(std::string_view bytes);
    // The same, taking over the buffer: bytes that are already in written
    // form are kept as they are, without a copy.
    static LineList ParseOwned(std::string&& bytes);

    std::int32_t Count() const;
    // Line `index` counted from 0; the list index error when there is none.
    std::string_view Line(std::int32_t index) const;

    // Adds a line behind the last, as it is (a CR or LF in it splits it only
    // when the file is read again).
    void Append(std::string_view line);
    // Removes the last line, if there is one.
    void RemoveLast();
    // Keeps the first `count` lines; the range error for a negative count.
    void Truncate(std::int32_t count);

    // The bytes of the file: each line and CR LF; nothing for no lines.
    const std::string& Text() const { return text_; }

private:
    void AddStart(std::size_t start);
    void AppendLinesOf(std::string_view bytes);
    void RewriteFrom(std::size_t start);

    std::string text_;
    std::vector<std::size_t> starts_;  // where each line begins in text_
};

}  // namespace mzb::linefile
