/*
 * Runs a table of texts through SplitLines and checks each cut twice: against the expected pieces,
 * and by joining the pieces back together. Under LineEnds::Lf a line ends at LF, together with one
 * CR right before it, or at a CR that is the text's last byte. Under LineEnds::CrLf only the pair
 * CR LF ends a line.
 */
#include "refhost/files/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mzb::refhost {
namespace {

struct SplitCase {
    std::string text;
    LineEnds ends;
    std::vector<std::string> lines;  // each as "TEXT|END"
};

// The bar shows which side of the cut a CR falls on: "a\r\r\n" must give "a\r|\r\n", where a cut
// one byte earlier would give "a|\r\r\n".
std::vector<std::string> Shown(const std::vector<Line>& lines) {
    std::vector<std::string> shown;
    for (const Line& line : lines) shown.push_back(std::string(line.text) + "|" + std::string(line.end));
    return shown;
}

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, CutsAtItsEndsAndGivesBackEveryByte) {
    const std::vector<Line> lines = SplitLines(GetParam().text, GetParam().ends);
    EXPECT_EQ(Shown(lines), GetParam().lines);
    // Joined without the bar, the pieces must equal the input, so a row whose expected lines lose
    // or double a byte fails too.
    std::string joined;
    for (const Line& line : lines) joined += std::string(line.text) + std::string(line.end);
    EXPECT_EQ(joined, GetParam().text);
}

// An empty text gives no lines at all; a last line without an end has nothing after its bar.
INSTANTIATE_TEST_SUITE_P(
    Ends, SplitLinesTest,
    ::testing::Values(SplitCase{"", LineEnds::Lf, {}}, SplitCase{"a", LineEnds::Lf, {"a|"}},
                      SplitCase{"a\n", LineEnds::Lf, {"a|\n"}},  // no empty line after the last end
                      SplitCase{"a\r\nb", LineEnds::Lf, {"a|\r\n", "b|"}},
                      SplitCase{"a\n\nb\r\n\r\n", LineEnds::Lf, {"a|\n", "|\n", "b|\r\n", "|\r\n"}},
                      SplitCase{"a\rb\n", LineEnds::Lf, {"a\rb|\n"}},       // a lone CR stays in the line
                      SplitCase{"a\r\r\n", LineEnds::Lf, {"a\r|\r\n"}},     // one CR belongs to the end
                      SplitCase{"a\nb\r", LineEnds::Lf, {"a|\n", "b|\r"}},  // cut between CR and LF
                      SplitCase{"\r", LineEnds::Lf, {"|\r"}}, SplitCase{"", LineEnds::CrLf, {}},
                      SplitCase{
                          "T\r\nx\ny\r\n", LineEnds::CrLf, {"T|\r\n", "x\ny|\r\n"}},  // a lone LF stays in the line
                      SplitCase{"a\r", LineEnds::CrLf, {"a\r|"}}, SplitCase{"a\n", LineEnds::CrLf, {"a\n|"}},
                      SplitCase{"\r\n\r\nb", LineEnds::CrLf, {"|\r\n", "|\r\n", "b|"}},
                      SplitCase{"a\r\r\nb", LineEnds::CrLf, {"a\r|\r\n", "b|"}}));

}  // namespace
}  // namespace mzb::refhost
