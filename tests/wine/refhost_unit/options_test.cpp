#include "refhost/src/program/options.h"

#include <gtest/gtest.h>

#include "refhost/src/language/host_errors.h"

namespace mzb::refhost {
namespace {

TEST(ParseOptions, TakesEveryOptionAndTheScenarios) {
    Options options;
    ASSERT_NO_THROW(options = ParseOptions({"--csv", "a.scn", "--dll", "probe.dll", "--out", "Z:\\out", "--utf8",
                                            "--fpu", "0x1332", "--reset-work", "--strict", "--host-program",
                                            "\\\\server\\share\\Sim\\sim.exe", "--call-times", "--inspect", "b.scn"}));
    EXPECT_TRUE(options.callTimes);
    EXPECT_TRUE(options.inspect);
    EXPECT_EQ(options.scenarios, (std::vector<std::string>{"a.scn", "b.scn"}));
    EXPECT_EQ(options.module, "probe.dll");
    EXPECT_EQ(options.programForModule, "\\\\server\\share\\Sim\\sim.exe");
    EXPECT_EQ(options.outputFolder, "Z:\\out");
    EXPECT_EQ(options.controlWord, 0x1332);
    EXPECT_TRUE(options.csv && options.utf8 && options.resetWork && options.strict);
}

TEST(ParseOptions, DefaultsToTheModuleBesideTheHostAndANonDefaultControlWord) {
    Options options;
    ASSERT_NO_THROW(options = ParseOptions({"a.scn"}));
    EXPECT_EQ(options.module, "Merkzeilenbank_t.dll");
    EXPECT_EQ(options.controlWord, 0x037F);
    EXPECT_FALSE(options.resetWork);
    EXPECT_EQ(options.programForModule, "");
}

// The control word has 16 bits, so 0x10000 is the first value too large. --call-times is refused
// without --csv, though the same option is taken beside --csv above. An empty command line fails
// for want of a scenario.
TEST(ParseOptions, RefusesABadCommandLine) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"--dll"},
                                               {"a.scn", "--host-program"},
                                               {"a.scn", "--fpu", "0x10000"},
                                               {"a.scn", "--fpu", "x"},
                                               {"a.scn", "--call-times"},
                                               {"a.scn", "--verbose"}}) {
        EXPECT_THROW(ParseOptions(arguments), CommandLineError);
    }
}

// A spawned host must run as this one does, its module seeing the same host
// folder, but must neither clean the shared host folder nor write where this
// host writes.
TEST(ChildOptions, PassOnTheModuleControlWordAndFormButNoWorkOrOutputFolder) {
    Options options;
    ASSERT_NO_THROW(options = ParseOptions({"--csv", "--dll", "Z:\\a b\\probe.dll", "--out", "Z:\\out", "--utf8",
                                            "--fpu", "0x1332", "--reset-work", "--strict", "--host-program",
                                            "\\\\server\\share\\Sim\\sim.exe", "--call-times", "--inspect", "a.scn"}));
    std::vector<std::string> child = ChildOptions(options);
    child.push_back("b.scn");
    Options again;
    ASSERT_NO_THROW(again = ParseOptions(child));
    EXPECT_EQ(again.module, "Z:\\a b\\probe.dll");
    EXPECT_EQ(again.controlWord, 0x1332);
    EXPECT_EQ(again.programForModule, "\\\\server\\share\\Sim\\sim.exe");
    EXPECT_TRUE(again.csv && again.callTimes && again.utf8 && again.strict && again.inspect);
    EXPECT_FALSE(again.resetWork);
    EXPECT_EQ(again.outputFolder, "");
    EXPECT_EQ(again.scenarios, std::vector<std::string>{"b.scn"});
}

TEST(ChildOptions, LeaveOutTheFormsNotAskedFor) {
    Options options;
    ASSERT_NO_THROW(options = ParseOptions({"a.scn"}));
    // The module and the control word are written out even when they are the defaults, the word as
    // four hexadecimal digits. Switches that are off leave nothing behind.
    EXPECT_EQ(ChildOptions(options), (std::vector<std::string>{"--dll", "Merkzeilenbank_t.dll", "--fpu", "0x037F"}));
}

}  // namespace
}  // namespace mzb::refhost
