/*
 * Compares ScanLineEnds and CountLineFeeds with a plain byte-by-byte count that serves as the
 * reference. One test gives all three the same random texts, repeatable through the fixed seed;
 * the other spoils single bytes of a long, regular CR LF text and expects allCrLf to drop.
 */
#include "linefile/line_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace mzb::linefile {
namespace {

LineEndScan ScanByTheRule(const std::string& text) {
    LineEndScan scan;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lineFeed = text[i] == '\n';
        if (lineFeed) ++scan.lineFeeds;
        // Unequal in two cases: an LF with no CR before it, or a CR followed by something else. In
        // "\r\r\n" the second CR clears the flag.
        if (lineFeed != (i > 0 && text[i - 1] == '\r')) scan.allCrLf = false;
    }
    // The loop judges a CR only at the byte after it, so one at the very end needs its own check.
    if (!text.empty() && text.back() == '\r') scan.allCrLf = false;
    return scan;
}

// Texts of every length around the 16-byte blocks and the 255-block sums,
// with line ends of every kind in every position.
TEST(LineScan, AgreesWithTheRuleOnAnyText) {
    std::mt19937 random(7);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\0', '\xFF'};
    for (std::size_t length : {0, 1, 2, 15, 16, 17, 31, 32, 33, 100, 4079, 4080, 4081, 4096, 70000}) {
        for (int round = 0; round < 20; ++round) {
            std::string text;
            const bool crLfOnly = round % 2 == 0;
            while (text.size() < length) {
                if (crLfOnly) {
                    // A pair goes in whole, so the text may end one byte over length, but a CR is
                    // not cut from its LF.
                    text += random() % 8 == 0 ? std::string("\r\n") : std::string(1, 'a' + random() % 26);
                } else {
                    text += alphabet[random() % sizeof alphabet];
                }
            }
            const LineEndScan expected = ScanByTheRule(text);
            const LineEndScan scan = ScanLineEnds(text);
            ASSERT_EQ(scan.lineFeeds, expected.lineFeeds) << length;
            ASSERT_EQ(scan.allCrLf, expected.allCrLf) << length;
            ASSERT_EQ(CountLineFeeds(text), expected.lineFeeds) << length;
        }
    }
}

TEST(LineScan, FindsALoneLineEndAnywhereInALongText) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "0123456789abcdef\r\n";
    EXPECT_TRUE(ScanLineEnds(text).allCrLf);
    // Each line takes 18 bytes: 17 is an LF whose loss leaves its CR alone, 5000 lies 14 bytes
    // into a line and gets a bare LF.
    for (std::size_t at : {std::size_t{0}, std::size_t{17}, std::size_t{5000}, text.size() - 1}) {
        std::string lone = text;
        lone[at] = lone[at] == '\n' ? 'x' : '\n';  // an LF without its CR, or a CR without its LF
        EXPECT_FALSE(ScanLineEnds(lone).allCrLf) << at;
    }
    EXPECT_FALSE(ScanLineEnds(text + "\r").allCrLf);
    EXPECT_EQ(ScanLineEnds(text).lineFeeds, 1000u);
}

}  // namespace
}  // namespace mzb::linefile
