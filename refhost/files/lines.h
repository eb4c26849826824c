#pragma once

#include <string_view>
#include <vector>

namespace mzb::refhost {

// What ends a line. A CR on its own never does: it stays in the line.
enum class LineEnds {
    // LF, with a CR just before it as part of the end: texts as programs
    // and editors write them. A CR that ends the whole text is an end too,
    // as of output cut between the CR and the LF.
    Lf,
    // CR LF alone: a line file, whose entries may hold a lone LF.
    CrLf,
};

struct Line {
    std::string_view text;  // without its end
    std::string_view end;   // as it stood: "\r\n", "\n", "\r", or "" for a last line without one
};

// The lines of `text`, in order, viewing into it. A text that ends with a
// line end has no empty line after it; an empty text has no line at all.
std::vector<Line> SplitLines(std::string_view text, LineEnds ends = LineEnds::Lf);

}  // namespace mzb::refhost
