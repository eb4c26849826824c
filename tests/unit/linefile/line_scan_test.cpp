/*
 * Checks the line end scan against a plain byte-by-byte reference. Each variant the processor can
 * run is compared with that reference on random texts of chosen lengths, and then on a long CR LF
 * text spoiled in one place, which it must notice. The random generator has a fixed seed, so a
 * failing text comes back on the next run.
 */
#include "linefile/line_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/cpu.h"

namespace mzb::linefile {
namespace {

LineEndScan ScanByTheRule(const std::string& text) {
    LineEndScan scan;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lineFeed = text[i] == '\n';
        if (lineFeed) ++scan.lineFeeds;
        // The sides differ for an LF without a CR before it, as at index 1 of "a\nb", and for
        // another byte behind a CR, as at index 2 of "a\rb". A CR at the very end needs the check
        // after the loop.
        if (lineFeed != (i > 0 && text[i - 1] == '\r')) scan.allCrLf = false;
    }
    if (!text.empty() && text.back() == '\r') scan.allCrLf = false;
    return scan;
}

// Every way this processor can take.
std::vector<ScanWay> Ways() {
    std::vector<ScanWay> ways{ScanWay::Bytes};
    if (HasSse2()) ways.push_back(ScanWay::Sse2);
    if (HasAvx2()) ways.push_back(ScanWay::Avx2);
    return ways;
}

// Texts of every length around the 16 and 32-byte blocks and their 255-block
// sums, with line ends of every kind in every position.
TEST(LineScan, AgreesWithTheRuleOnAnyText) {
    std::mt19937 random(7);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\0', '\xFF'};
    for (std::size_t length :
         {0, 1, 2, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 4079, 4080, 4081, 4096, 8160, 8161, 8162, 8193, 70000}) {
        for (int round = 0; round < 20; ++round) {
            std::string text;
            // Longer random texts almost surely hold a lone line end, so every other round uses CR
            // LF alone to reach the true result too.
            const bool crLfOnly = round % 2 == 0;
            while (text.size() < length) {
                if (crLfOnly) {
                    text += random() % 8 == 0 ? std::string("\r\n") : std::string(1, 'a' + random() % 26);
                } else {
                    text += alphabet[random() % sizeof alphabet];
                }
            }
            const LineEndScan expected = ScanByTheRule(text);
            for (ScanWay way : Ways()) {
                const LineEndScan scan = ScanLineEnds(text, way);
                ASSERT_EQ(scan.lineFeeds, expected.lineFeeds) << length << " way " << static_cast<int>(way);
                ASSERT_EQ(scan.allCrLf, expected.allCrLf) << length << " way " << static_cast<int>(way);
            }
            ASSERT_EQ(ScanLineEnds(text).lineFeeds, expected.lineFeeds) << length;
            ASSERT_EQ(CountLineFeeds(text), expected.lineFeeds) << length;
        }
    }
}

TEST(LineScan, FindsALoneLineEndAnywhereInALongText) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "0123456789abcdef\r\n";
    for (ScanWay way : Ways()) {
        EXPECT_TRUE(ScanLineEnds(text, way).allCrLf);
        // A row has 18 bytes with its LF at offset 17. Position 17 and the last one lose an LF; 0,
        // 33 and 5000 gain one without a CR.
        for (std::size_t at : {std::size_t{0}, std::size_t{17}, std::size_t{33}, std::size_t{5000}, text.size() - 1}) {
            std::string lone = text;
            lone[at] = lone[at] == '\n' ? 'x' : '\n';  // an LF without its CR, or a CR without its LF
            EXPECT_FALSE(ScanLineEnds(lone, way).allCrLf) << at << " way " << static_cast<int>(way);
        }
        EXPECT_FALSE(ScanLineEnds(text + "\r", way).allCrLf);
        EXPECT_EQ(ScanLineEnds(text, way).lineFeeds, 1000u);
    }
}

}  // namespace
}  // namespace mzb::linefile
