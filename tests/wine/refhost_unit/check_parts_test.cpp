// The check program's own parts that need no module: its command line, its
// texts and how it counts what it found.
#include <gtest/gtest.h>

#include <algorithm>

#include "check_options.h"
#include "checks.h"
#include "failed_adds.h"
#include "host_errors.h"
#include "language.h"

namespace mzb::check {
namespace {

TEST(CheckOptions, TakeTheFolderTheModuleAndTheLanguageInAnyOrder) {
    CheckOptions options;
    ASSERT_NO_THROW(options = ParseCheckOptions({"--lang", "de", "\\\\server\\share\\Data", "--dll", "C:\\a b.dll"}));
    EXPECT_EQ(options.folder, "\\\\server\\share\\Data");
    EXPECT_EQ(options.module, "C:\\a b.dll");
    EXPECT_EQ(options.language, Language::German);
    EXPECT_TRUE(options.role.empty());
    ASSERT_NO_THROW(options = ParseCheckOptions({}));
    EXPECT_EQ(options.folder, "");
    EXPECT_EQ(options.module, "");
    EXPECT_FALSE(options.language.has_value());
}

TEST(CheckOptions, RefuseWhatTheyDoNotTake) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--dll"}, {"--lang"}, {"--lang", "fr"}, {"a", "b"}, {"--verbose"}}) {
        EXPECT_THROW(ParseCheckOptions(arguments), refhost::CommandLineError) << arguments[0];
    }
}

// A copy's role takes everything after it, whatever it looks like.
TEST(CheckOptions, GiveACopyItsRoleAndItsArguments) {
    CheckOptions options;
    ASSERT_NO_THROW(options = ParseCheckOptions({"--as-writer", "--dll", "x", "a", "b"}));
    EXPECT_EQ(options.role, "--as-writer");
    EXPECT_EQ(options.roleArguments, (std::vector<std::string>{"--dll", "x", "a", "b"}));
}

TEST(Say, FillsTheValuesInTheLanguagesOrderAndGivesUtf8) {
    const Phrase phrase{
        "{2} f\xFC"
        "r {1}",
        "{1} for {2}"};
    EXPECT_EQ(Say(phrase, Language::German, {"eins", "zwei"}), "zwei f\xC3\xBCr eins");
    EXPECT_EQ(Say(phrase, Language::English, {"eins", "zwei"}), "eins for zwei");
    EXPECT_EQ(Say(phrase, Language::English, {"eins"}), "eins for ");
}

// A breach seen in every step must show once, with how often.
TEST(Outcome, CountsAFailureSeenAgainInsteadOfRepeatingIt) {
    Outcome outcome;
    EXPECT_TRUE(outcome.ok());
    outcome.Fail("a");
    outcome.Differs("b", "1", "2", Language::English);
    outcome.Fail("a");
    Outcome more;
    more.Differs("b", "1", "2", Language::English);
    more.Differs("b", "1", "3", Language::English);
    outcome.Take(more);
    ASSERT_EQ(outcome.failures().size(), 3u);
    EXPECT_EQ(outcome.failures()[0].lines, std::vector<std::string>{"a"});
    EXPECT_EQ(outcome.failures()[0].times, 2);
    EXPECT_EQ(outcome.failures()[1].lines.size(), 3u);
    EXPECT_EQ(outcome.failures()[1].times, 2);
    EXPECT_EQ(outcome.failures()[2].times, 1);
    EXPECT_FALSE(outcome.ok());
}

// Writer A's add runs from 100 to 600 ms and fails; what B and C did
// meanwhile (times in ms) decides whether the waiting was at fault.
struct FailedAddCase {
    const char* name;
    std::vector<AddCall> others;
    FailedAddCause cause;
};

AddCall Call(const char* writer, int beganMs, int endedMs, bool failed = false) {
    return {writer, std::string(writer) + std::to_string(beganMs), beganMs * 1000LL, endedMs * 1000LL, failed};
}

class JudgeFailedAddsTest : public ::testing::TestWithParam<FailedAddCase> {};

TEST_P(JudgeFailedAddsTest, FindsTheCause) {
    std::vector<AddCall> calls = GetParam().others;
    calls.push_back(Call("A", 100, 600, true));
    const std::vector<FailedAdd> judged = JudgeFailedAdds(calls);
    const auto ofA =
        std::find_if(judged.begin(), judged.end(), [](const FailedAdd& f) { return f.call.writer == "A"; });
    ASSERT_NE(ofA, judged.end());
    EXPECT_EQ(ofA->cause, GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(
    Waiting, JudgeFailedAddsTest,
    ::testing::Values(
        // One long add of each other writer in front of it: a busy machine.
        FailedAddCase{"BehindOneOfEach",
                      {Call("B", 90, 350), Call("C", 95, 610), Call("B", 351, 800)},
                      FailedAddCause::BusyMachine},
        // Two that asked first in a race, still no more than a race gives.
        FailedAddCase{
            "TwoInARace", {Call("B", 101, 200), Call("B", 201, 590), Call("C", 90, 620)}, FailedAddCause::BusyMachine},
        FailedAddCase{"LappedByOne",
                      {Call("B", 110, 200), Call("B", 210, 300), Call("B", 310, 400), Call("C", 90, 620)},
                      FailedAddCause::Passed},
        // Others' failed adds hold nothing, and adds before or after its wait do not count.
        FailedAddCase{"WaitedForNobody",
                      {Call("B", 100, 600, true), Call("C", 0, 90), Call("C", 610, 700), Call("B", 150, 250)},
                      FailedAddCause::WaitedForNobody}),
    [](const ::testing::TestParamInfo<FailedAddCase>& info) { return std::string(info.param.name); });

TEST(JudgeFailedAdds, NamesTheWriterThatPassedMostAndTheLongestAddAhead) {
    const std::vector<FailedAdd> judged =
        JudgeFailedAdds({Call("A", 100, 600, true), Call("B", 110, 150), Call("B", 160, 200), Call("B", 210, 250),
                         Call("C", 260, 300), Call("B", 310, 590)});
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_EQ(judged[0].cause, FailedAddCause::Passed);
    EXPECT_EQ(judged[0].passedBy, "B");
    EXPECT_EQ(judged[0].passes, 4);
    EXPECT_EQ(judged[0].longestAhead, 280000);
}

}  // namespace
}  // namespace mzb::check
