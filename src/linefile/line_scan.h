#pragma once

#include <cstddef>
#include <string_view>

// Scans over whole line files, fast enough that a file of many thousand
// lines costs little more than reading it.
namespace mzb::linefile {

struct LineEndScan {
    // Every LF stands behind a CR and every CR before an LF: the line ends
    // are all CR LF already.
    bool allCrLf = true;
    std::size_t lineFeeds = 0;
};

LineEndScan ScanLineEnds(std::string_view text);

std::size_t CountLineFeeds(std::string_view text);

}  // namespace mzb::linefile
