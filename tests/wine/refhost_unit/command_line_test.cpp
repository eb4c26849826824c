/*
 * Checks how arguments are joined into one Windows command line. A table fixes the exact quoted
 * form of single arguments, and a round trip hands a whole line to CommandLineToArgvW and compares
 * the words it returns with the input.
 */
#include "refhost/src/desktop/command_line.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mzb::refhost {
namespace {

struct QuoteCase {
    const char* argument;
    const char* quoted;
};

class QuoteArgumentTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteArgumentTest, QuotesOnlyWhatTheParserWouldSplitOrStrip) {
    EXPECT_EQ(QuoteArgument(GetParam().argument), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, QuoteArgumentTest,
    ::testing::Values(QuoteCase{"--csv", "--csv"}, QuoteCase{"", "\"\""}, QuoteCase{"Z:\\a\\b.scn", "Z:\\a\\b.scn"},
                      QuoteCase{"Z:\\a b\\c.scn", "\"Z:\\a b\\c.scn\""}, QuoteCase{"Z:\\a b\\", "\"Z:\\a b\\\\\""},
                      QuoteCase{"say \"hi\"", "\"say \\\"hi\\\"\""}, QuoteCase{"a\\\"b", "\"a\\\\\\\"b\""},
                      QuoteCase{"tab\there", "\"tab\there\""}));

// The system's own parser reads every argument back as it was.
TEST(CommandLine, ReadsBackAsTheSameArguments) {
    const std::vector<std::string> arguments = {
        "Z:\\host dir\\refhost.exe", "--dll", "", "Z:\\a b\\", "say \"hi\"", "a\\\\\"b", "plain"};
    const std::string line = CommandLine(arguments);
    // Widening byte by byte is right only because these arguments are plain ASCII.
    const std::wstring wide(line.begin(), line.end());
    int count = 0;
    LPWSTR* parsed = CommandLineToArgvW(wide.c_str(), &count);
    ASSERT_NE(parsed, nullptr);
    std::vector<std::string> back;
    for (int i = 0; i < count; ++i) {
        const std::wstring word(parsed[i]);
        back.emplace_back(word.begin(), word.end());
    }
    LocalFree(parsed);
    EXPECT_EQ(back, arguments);
}

}  // namespace
}  // namespace mzb::refhost
