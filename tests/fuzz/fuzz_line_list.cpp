// The reader against the rules written out plainly: any bytes give the same
// lines both ways in, the written form is each line and CR LF, no byte other
// than CR and LF is lost, and reading the written form gives it back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "linefile/line_list.h"

namespace {

using mzb::linefile::LineList;

void Require(bool holds) {
    if (!holds) std::abort();
}

std::vector<std::string> LinesByTheRules(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::string line;
        while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n') line += bytes[at++];
        lines.push_back(line);
        if (at < bytes.size() && bytes[at] == '\r') ++at;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
    }
    return lines;
}

std::vector<std::string> LinesOf(const LineList& list) {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.Line(i));
    return lines;
}

// Lines are found from the nearest known start: last to first finds them going back.
std::vector<std::string> LinesBackwards(const LineList& list) {
    std::vector<std::string> lines(static_cast<std::size_t>(list.Count()));
    for (std::int32_t i = list.Count() - 1; i >= 0; --i) lines[static_cast<std::size_t>(i)] = list.Line(i);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LineList viewed = LineList::Parse(bytes);
    const LineList taken = LineList::ParseOwned(mzb::BufferOf(bytes));

    const std::vector<std::string> lines = LinesByTheRules(bytes);
    Require(LinesOf(viewed) == lines);
    Require(LinesOf(taken) == lines);
    Require(LinesBackwards(taken) == lines);

    std::string written;
    for (const std::string& line : lines) written += line + "\r\n";
    Require(viewed.Text() == written);
    Require(taken.Text() == written);

    const LineList again = LineList::ParseOwned(mzb::BufferOf(viewed.Text()));
    Require(LinesOf(again) == lines);
    Require(again.Text() == written);

    std::string kept;
    for (const char c : bytes) {
        if (c != '\r' && c != '\n') kept += c;
    }
    std::string joined;
    for (const std::string& line : lines) joined += line;
    Require(joined == kept);

    // Shortening from the end leaves the written form of the lines before.
    LineList shortened = LineList::ParseOwned(mzb::BufferOf(bytes));
    shortened.RemoveLast();
    std::string rest;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) rest += lines[i] + "\r\n";
    Require(shortened.Text() == rest);
    return 0;
}
