#include "options.h"

#include <gtest/gtest.h>

namespace mzb::refhost {
namespace {

TEST(ParseOptions, TakesEveryOptionAndTheScenarios) {
    const ParsedOptions parsed = ParseOptions({"--csv", "a.scn", "--dll", "probe.dll", "--out", "Z:\\out", "--utf8",
                                               "--fpu", "0x1332", "--reset-work", "--strict", "b.scn"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& options = *parsed.options;
    EXPECT_EQ(options.scenarios, (std::vector<std::string>{"a.scn", "b.scn"}));
    EXPECT_EQ(options.module, "probe.dll");
    EXPECT_EQ(options.outputFolder, "Z:\\out");
    EXPECT_EQ(options.controlWord, 0x1332);
    EXPECT_TRUE(options.csv && options.utf8 && options.resetWork && options.strict);
}

TEST(ParseOptions, DefaultsToTheModuleBesideTheHostAndANonDefaultControlWord) {
    const ParsedOptions parsed = ParseOptions({"a.scn"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->module, "Merkzeilenbank_t.dll");
    EXPECT_EQ(parsed.options->controlWord, 0x0A7F);
    EXPECT_FALSE(parsed.options->resetWork);
}

TEST(ParseOptions, RefusesABadCommandLine) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"--dll"}, {"a.scn", "--fpu", "0x10000"}, {"a.scn", "--fpu", "x"}, {"a.scn", "--verbose"}}) {
        EXPECT_FALSE(ParseOptions(arguments).options);
    }
}

// A spawned host must run as this one does, but must neither clean the shared
// host folder nor write where this host writes.
TEST(ChildOptions, PassOnTheModuleControlWordAndFormButNoWorkOrOutputFolder) {
    const ParsedOptions parsed = ParseOptions({"--csv", "--dll", "Z:\\a b\\probe.dll", "--out", "Z:\\out", "--utf8",
                                               "--fpu", "0x1332", "--reset-work", "--strict", "a.scn"});
    ASSERT_TRUE(parsed.options);
    std::vector<std::string> child = ChildOptions(*parsed.options);
    child.push_back("b.scn");
    const ParsedOptions again = ParseOptions(child);
    ASSERT_TRUE(again.options) << again.error;
    EXPECT_EQ(again.options->module, "Z:\\a b\\probe.dll");
    EXPECT_EQ(again.options->controlWord, 0x1332);
    EXPECT_TRUE(again.options->csv && again.options->utf8 && again.options->strict);
    EXPECT_FALSE(again.options->resetWork);
    EXPECT_EQ(again.options->outputFolder, "");
    EXPECT_EQ(again.options->scenarios, std::vector<std::string>{"b.scn"});
}

TEST(ChildOptions, LeaveOutTheFormsNotAskedFor) {
    const ParsedOptions parsed = ParseOptions({"a.scn"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(ChildOptions(*parsed.options),
              (std::vector<std::string>{"--dll", "Merkzeilenbank_t.dll", "--fpu", "0x0A7F"}));
}

}  // namespace
}  // namespace mzb::refhost
