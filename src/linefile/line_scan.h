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

// In the widest blocks the processor has.
LineEndScan ScanLineEnds(std::string_view text);

// The ways of the scan, each for the processors that have its registers
// (HasSse2, HasAvx2): for the tests, which must try every way.
enum class ScanWay { Bytes, Sse2, Avx2 };
LineEndScan ScanLineEnds(std::string_view text, ScanWay way);

std::size_t CountLineFeeds(std::string_view text);

}  // namespace mzb::linefile
