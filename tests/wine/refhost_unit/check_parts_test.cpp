// The check program's own parts that need no module: its command line, its
// texts and how it counts what it found.
#include <gtest/gtest.h>

#include "check_options.h"
#include "checks.h"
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

}  // namespace
}  // namespace mzb::check
