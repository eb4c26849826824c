#include "linefile/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "base/messages.h"
#include "support/error_of.h"

namespace mzb::linefile {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

Lines LinesOf(const LineList& list) {
    Lines lines;
    for (std::int32_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.Line(i));
    return lines;
}

struct ReadCase {
    std::string bytes;
    Lines lines;
};

// Each case goes through every way in: from a view (copied), as a buffer
// taken over, which keeps bytes in written form as they are, and as a
// buffer that keeps bytes in any other form as they were read.
class ReadRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadRules, GiveTheLinesAndTheirWrittenForm) {
    const ReadCase& c = GetParam();
    std::string written;
    for (const std::string& line : c.lines) written += line + "\r\n";

    const LineList viewed = LineList::Parse(std::string_view(c.bytes));
    const LineList taken = LineList::ParseOwned(BufferOf(c.bytes));
    ByteBuffer kept = BufferOf(c.bytes);
    const LineList keeping = LineList::ParseKeepingOtherForms(kept);
    EXPECT_EQ(LinesOf(viewed), c.lines);
    EXPECT_EQ(LinesOf(taken), c.lines);
    EXPECT_EQ(LinesOf(keeping), c.lines);
    EXPECT_EQ(viewed.Text(), written);
    EXPECT_EQ(taken.Text(), written);
    EXPECT_EQ(keeping.Text(), written);
    // Taken over exactly when the bytes are the written form, or are so but
    // for the last line's end.
    const bool writtenForm = c.bytes == written || c.bytes + "\r\n" == written;
    EXPECT_EQ(View(kept), writtenForm ? "" : c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    LineFile, ReadRules,
    ::testing::Values(ReadCase{"", {}}, ReadCase{"a\r\nb\r\n", {"a", "b"}}, ReadCase{"a\nb\n", {"a", "b"}},
                      ReadCase{"a\rb\r", {"a", "b"}},
                      ReadCase{"a\n\rb", {"a", "", "b"}},    // LF CR: a line end, then an empty line
                      ReadCase{"a\r\r\nb", {"a", "", "b"}},  // CR CR LF: a line and an empty one
                      ReadCase{"a\r\nlast", {"a", "last"}},  // last line without line end
                      ReadCase{"a\r\n\r\n", {"a", ""}},      // a further line end adds an empty line
                      ReadCase{"\r\n", {""}}, ReadCase{"\n\n\n", {"", "", ""}}, ReadCase{"\r", {""}},
                      ReadCase{"T\r\na\nb\rc\r\n", {"T", "a", "b", "c"}},  // mixed line ends
                      ReadCase{"a\0b\r\nc\r\n"s, {"a\0b"s, "c"}},          // a zero byte is a character
                      ReadCase{"\0\r\n\0"s, {"\0"s, "\0"s}}, ReadCase{"T\r\nx\0\0"s, {"T", "x\0\0"s}},
                      ReadCase{" \ta  \t\r\n\xE4\xF6\xFC\xDF\x80\xFF", {" \ta  \t", "\xE4\xF6\xFC\xDF\x80\xFF"}}));

TEST(LineList, WritesCrLfAfterEveryLine) {
    LineList list;
    EXPECT_EQ(list.Text(), "");
    list.Append("[Titelzeile]:");
    EXPECT_EQ(list.Text(), "[Titelzeile]:\r\n");
    EXPECT_EQ(list.Text().size(), 15u);
    list.Append("");
    list.Append("x\0y"s);
    EXPECT_EQ(list.Text(), "[Titelzeile]:\r\n\r\nx\0y\r\n"s);
    EXPECT_EQ(list.Count(), 3);
}

TEST(LineList, LineWithLineEndsStaysOneLineUntilReadAgain) {
    LineList list = LineList::Parse("T\r\n"s);
    list.Append("a\r\nb\nc");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Line(1), "a\r\nb\nc");
    EXPECT_EQ(list.Text(), "T\r\na\r\nb\nc\r\n");
    EXPECT_EQ(LinesOf(LineList::Parse(list.Text())), (Lines{"T", "a", "b", "c"}));
}

TEST(LineList, RemovesAndTruncatesFromTheEnd) {
    LineList list = LineList::Parse("T\r\na\nb\r\nc"s);
    list.RemoveLast();
    EXPECT_EQ(LinesOf(list), (Lines{"T", "a", "b"}));
    EXPECT_EQ(list.Text(), "T\r\na\r\nb\r\n");
    list.Append("d");
    list.Truncate(5);
    EXPECT_EQ(list.Count(), 4);
    list.Truncate(1);
    EXPECT_EQ(list.Text(), "T\r\n");
    list.Truncate(0);
    EXPECT_EQ(list.Text(), "");
    list.RemoveLast();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.Truncate(-1), Error);
}

TEST(LineList, LineOutsideTheListIsTheListIndexError) {
    const LineList list = LineList::Parse("T\r\na\r\n"s);
    for (const std::int32_t index : {2, 3, -1, -2147483647 - 1}) {
        EXPECT_EQ(testing::ErrorOf([&] { list.Line(index); }), messages::ListIndexBeyondMaximum(index).what()) << index;
    }
    EXPECT_THROW(LineList().Line(0), Error);
}

// What one read and write does to a file: every line end becomes CR LF and
// no other byte is lost; a second round changes nothing.
TEST(LineList, RoundTripKeepsEveryOtherByte) {
    const std::string bytes = "T\r\n\0a\rb\n\n\r\r\n\xFF\0"s;
    const LineList first = LineList::Parse(bytes);
    const LineList second = LineList::Parse(first.Text());
    EXPECT_EQ(LinesOf(second), LinesOf(first));
    EXPECT_EQ(second.Text(), first.Text());
    std::string withoutLineEnds;
    for (const char c : bytes) {
        if (c != '\r' && c != '\n') withoutLineEnds += c;
    }
    std::string linesJoined;
    for (const std::string& line : LinesOf(first)) linesJoined += line;
    EXPECT_EQ(linesJoined, withoutLineEnds);
}

// Long files: lines are found by counting line ends in whole stretches, from
// the start, from the end or from the line found last, in any order.
TEST(LineList, FindsEveryLineOfALongFileInAnyOrder) {
    Lines lines;
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
        // Empty lines, short ones and some longer than a whole stretch.
        const std::size_t length = i % 7 == 0 ? 0 : i % 101 == 0 ? 5000 + i : static_cast<std::size_t>(i % 53);
        lines.push_back(std::string(length, static_cast<char>('a' + i % 26)));
        bytes += lines.back() + "\r\n";
    }
    const LineList list = LineList::Parse(bytes);
    ASSERT_EQ(list.Count(), 3000);
    std::uint32_t state = 12345;
    for (int probe = 0; probe < 2000; ++probe) {
        state = state * 1103515245u + 12345u;
        const auto index = static_cast<std::int32_t>((state >> 8) % 3000);
        ASSERT_EQ(list.Line(index), lines[static_cast<std::size_t>(index)]) << index;
    }
    for (std::int32_t i = 2999; i >= 0; i -= 97) EXPECT_EQ(list.Line(i), lines[static_cast<std::size_t>(i)]) << i;
}

TEST(LineList, KeepsFindingLinesAfterItWasChanged) {
    std::string bytes;
    for (int i = 0; i < 2000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    LineList list = LineList::Parse(bytes);
    EXPECT_EQ(list.Line(1500), "line 1500");
    list.Truncate(1600);
    list.RemoveLast();
    EXPECT_EQ(list.Count(), 1599);
    EXPECT_EQ(list.Line(1598), "line 1598");
    list.Append("plain");
    list.Append("with\rCR");  // from here on every line's start is kept
    list.Append("after");
    EXPECT_EQ(list.Count(), 1602);
    EXPECT_EQ(list.Line(1599), "plain");
    EXPECT_EQ(list.Line(1600), "with\rCR");
    EXPECT_EQ(list.Line(1601), "after");
    EXPECT_EQ(list.Line(3), "line 3");
    list.Truncate(1601);
    EXPECT_EQ(list.Line(1600), "with\rCR");
    EXPECT_EQ(list.Text().substr(list.Text().size() - 9), "with\rCR\r\n");
}

}  // namespace
}  // namespace mzb::linefile
