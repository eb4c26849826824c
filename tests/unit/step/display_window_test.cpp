#include "step/display_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "base/messages.h"
#include "linefile/line_list.h"
#include "support/error_of.h"

namespace mzb::step {
namespace {

linefile::LineList LinesOf(std::string_view bytes) { return linefile::LineList::Parse(bytes); }

// Every text starts as "old" so that the texts the reload leaves alone show.
DisplayTexts OldTexts() {
    DisplayTexts texts;
    for (int n = 1; n <= 5; ++n) texts.Text(n) = "old" + std::to_string(n);
    return texts;
}

std::vector<std::string> TextsOf(const DisplayTexts& texts) {
    std::vector<std::string> all;
    for (int n = 1; n <= 5; ++n) all.push_back(texts.Text(n));
    return all;
}

struct WindowCase {
    std::int32_t position;
    std::vector<std::string> texts;
};

class ShowWindowAt : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ShowWindowAt, ShowsTheTitleAndTheLinesEndingAtThePosition) {
    const linefile::LineList lines = LinesOf("T\r\nL1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\n");
    DisplayTexts texts = OldTexts();
    ShowWindow(texts, GetParam().position + 1, lines);
    EXPECT_EQ(TextsOf(texts), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ShowWindowAt,
    ::testing::Values(WindowCase{0, {"T", "old2", "old3", "old4", ""}}, WindowCase{1, {"T", "old2", "old3", "", "L1"}},
                      WindowCase{2, {"T", "old2", "", "L1", "L2"}}, WindowCase{3, {"T", "", "L1", "L2", "L3"}},
                      WindowCase{4, {"T", "L1", "L2", "L3", "L4"}}, WindowCase{5, {"T", "L2", "L3", "L4", "L5"}},
                      WindowCase{6, {"T", "L3", "L4", "L5", "L6"}}));

std::string ShowError(DisplayTexts& texts, std::int32_t windowEnd, const linefile::LineList& lines) {
    return testing::ErrorOf([&] { ShowWindow(texts, windowEnd, lines); });
}

TEST(ShowWindow, AFileWithoutLinesGivesTheListIndexErrorForLineZero) {
    DisplayTexts texts = OldTexts();
    EXPECT_EQ(ShowError(texts, 1, LinesOf("")), messages::ListIndexBeyondMaximum(0).what());
    // The title is fetched before a text is changed, so all five stay as they were.
    EXPECT_EQ(TextsOf(texts), TextsOf(OldTexts()));
}

TEST(ShowWindow, ALinePastTheEndStopsTheReloadWhereItGot) {
    DisplayTexts texts = OldTexts();
    const linefile::LineList lines = LinesOf("T\r\nL1\r\nL2\r\n");
    EXPECT_EQ(ShowError(texts, 4, lines), messages::ListIndexBeyondMaximum(3).what());
    EXPECT_EQ(TextsOf(texts), (std::vector<std::string>{"T", "old2", "old3", "old4", ""}));
    EXPECT_EQ(ShowError(texts, 5, lines), messages::ListIndexBeyondMaximum(4).what());
}

TEST(ShowWindow, AWindowEndAtTheBottomOfThe32BitRangeOverflows) {
    DisplayTexts texts = OldTexts();
    const linefile::LineList lines = LinesOf("T\r\n");
    // Stepping back one line from the least 32-bit value overflows. The value is written as a
    // subtraction because the literal 2147483648 does not fit a 32-bit int.
    EXPECT_EQ(ShowError(texts, -2147483647 - 1, lines), messages::kIntegerOverflow);
}

TEST(CopyWindowTexts, CopiesTextOneToFiveIntoSlotsZeroToFour) {
    DisplayTexts texts = OldTexts();
    // With the '#' fill, a text compares equal only if the copy also wrote the ending null.
    std::vector<std::vector<char>> buffers(5, std::vector<char>(256, '#'));
    std::vector<char*> pointers(101, nullptr);
    for (int i = 0; i < 5; ++i) pointers[static_cast<std::size_t>(i)] = buffers[static_cast<std::size_t>(i)].data();
    CopyWindowTexts(texts, TextSlots(pointers.data()));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(std::string(buffers[static_cast<std::size_t>(i)].data()), "old" + std::to_string(i + 1));
    }
}

}  // namespace
}  // namespace mzb::step
