/*
 * Runs whole steps of the component against a line file in a scratch folder and checks the file,
 * the outputs, the user block and the five text slots after them. A test calls SimStart, lets two
 * delay steps and the first real step pass, then moves the button inputs; an operation starts when
 * a button falls from a high previous value into its range. The previous values lie in the user
 * block, so tests also set them directly to stage an edge. Failures are planned on the system
 * below the component, and a failed operation is expected to leave the count, the position and the
 * file consistent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/messages.h"
#include "platform/waiting.h"
#include "step_fixture.h"

namespace mzb::testing {
namespace {

// The default file of instance number 1, relative to the scratch folder that stands for C:\Sim\.
const std::string kFile = "Data/Merkzeilenbank1.txt";
const std::string kTitle = "[Titelzeile]:";

// Files in the "Data" folder: the line file and its archive copies.
int FilesInData(const ScratchFolder& scratch) {
    // Archive copies are counted rather than named, so a test expects 1 for the line file alone
    // and 2 after one archive.
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(scratch.Path("Data")),
                                          std::filesystem::directory_iterator()));
}

// ---- start-up delay and first step

const facts::UserEntry kUntouchedByTheDelay[] = {facts::kPrevAddSub, facts::kPrevReset, facts::kPosition,
                                                 facts::kPrevClock};

// The 9s and the text "host" are markers: a delay step that already read the buttons, loaded the
// file or copied the window would overwrite one of them.
TEST_F(StepTest, TheDelayStepsTouchOnlyTheCounters) {
    HostInstance instance(1);
    for (const facts::UserEntry& entry : kUntouchedByTheDelay) instance.User(entry, 9.0L);
    instance.Outputs().Set(facts::kLineCount.channel, 9.0L);
    instance.FillOutputSlots("host");
    Start(instance);
    for (int i = 1; i <= 2; ++i) {
        ASSERT_EQ(Step(instance), "");
        EXPECT_EQ(instance.User(facts::kStartupCount), i);
        EXPECT_EQ(instance.User(facts::kReadyCount), i);
        // SimStart left this output at 5, so the 0 comes from the delay step itself.
        EXPECT_EQ(instance.Output(facts::kReady), 0.0L);
    }
    for (const facts::UserEntry& entry : kUntouchedByTheDelay) EXPECT_EQ(instance.User(entry), 9.0L) << entry.name;
    EXPECT_EQ(instance.Output(facts::kLineCount), 9.0L);
    for (int slot : {1, 2, 4}) EXPECT_EQ(instance.Slot(slot), "host") << slot;
    EXPECT_FALSE(scratch.Exists(kFile));
}

TEST_F(StepTest, TheFirstStepCreatesTheFileAndShowsTheTitle) {
    HostInstance instance(1);
    // Stands for a position left by an earlier run; the first step must replace it with the last
    // line of the file, here 0.
    instance.User(facts::kPosition, 17);
    StartAndWarmUp(instance);
    EXPECT_EQ(scratch.Read(kFile), kTitle + "\r\n");
    EXPECT_EQ(instance.User(facts::kPosition), 0.0L);
    EXPECT_EQ(instance.Output(facts::kLineCount), 0.0L);
    EXPECT_EQ(instance.User(facts::kStartupCount), 3.0L);
    EXPECT_EQ(Window(instance), (std::vector<std::string>{kTitle, "", "", "", ""}));
}

// Both "\n" and "\r\n" end a line, and a last line without an end counts too. Reading must not
// rewrite the file in one style.
TEST_F(StepTest, TheFirstStepKeepsAnExistingFileAndGoesToItsLastLine) {
    scratch.Write(kFile, "T\nA\nB\r\nC");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    EXPECT_EQ(scratch.Read(kFile), "T\nA\nB\r\nC");
    EXPECT_EQ(instance.User(facts::kPosition), 3.0L);
    EXPECT_EQ(instance.Output(facts::kLineCount), 3.0L);
    EXPECT_EQ(Window(instance), (std::vector<std::string>{"T", "", "A", "B", "C"}));
}

TEST_F(StepTest, WithoutTheDataFolderEveryStepFromTheThirdFailsAndIsTriedAgain) {
    // Works because the folder is still empty: the two delay steps create no file, and remove
    // refuses a folder with content.
    std::filesystem::remove(scratch.Path("Data"));
    HostInstance instance(1);
    Start(instance);
    ASSERT_EQ(Step(instance), "");
    ASSERT_EQ(Step(instance), "");
    const std::string expected = std::string(messages::CannotCreate("C:\\Sim\\Data\\Merkzeilenbank1.txt", "").what());
    std::vector<Extended> ready;
    for (int i = 3; i <= 5; ++i) {
        const std::string error = Step(instance);
        // The message may go on with a reason after the path, so just its beginning is compared.
        EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
        // The count stays at 2 while the first step fails, which is what makes the next step try
        // it again.
        EXPECT_EQ(instance.User(facts::kStartupCount), 2.0L);
        ready.push_back(instance.Output(facts::kReady));
    }
    // A failing first step does not start the ready count over: the output is low in step 3 and
    // high from step 4 on, although no file could be created.
    EXPECT_EQ(ready, (std::vector<Extended>{0.0L, 5.0L, 5.0L}));
    scratch.MakeFolder("Data");
    EXPECT_EQ(Step(instance), "");
    EXPECT_EQ(instance.User(facts::kStartupCount), 3.0L);
}

// A press around a first step that fails is seen once the file can be
// had, and acted on once: the failing step records each button's level
// but for a fall that waits, as a failed add keeps its edge.
struct PressAroundFailures {
    const char* name;
    const facts::Pin* button;
    Extended pressed;
    std::vector<Extended> whileFailing;  // the button's level in each failing step
    std::vector<Extended> after;         // and in the steps after them
    std::string file;                    // the line file at the end
    Extended position;
};

// "T, A, B" puts the position at 2 in the first step that succeeds. An add then ends at 3 and a
// remove at 1, a clock step down ends at 1, and a reset at 0. An edge acted on twice would show in
// the file or the position.
const PressAroundFailures kPressesAroundFailures[] = {
    {"AddJustAfterOneFailure", &facts::kAddSub, 0.0L, {5.0L}, {0.0L, 5.0L}, "T\r\nA\r\nB\r\nnew\r\n", 3.0L},
    {"AddJustAfterThreeFailures", &facts::kAddSub, 0.0L, {5.0L, 5.0L, 5.0L}, {0.0L, 5.0L},
     "T\r\nA\r\nB\r\nnew\r\n", 3.0L},
    {"AddFallenDuringTheFailures", &facts::kAddSub, 0.0L, {5.0L, 0.0L, 0.0L}, {0.0L, 0.0L, 5.0L},
     "T\r\nA\r\nB\r\nnew\r\n", 3.0L},
    {"RemoveJustAfterAFailure", &facts::kAddSub, -1.0L, {5.0L, 5.0L}, {-1.0L, 5.0L}, "T\r\nA\r\n", 1.0L},
    {"ResetFallenDuringTheFailures", &facts::kReset, 0.0L, {5.0L, 0.0L}, {0.0L, 5.0L}, "T\r\n", 0.0L},
    {"ClockJustAfterAFailure", &facts::kClock, 0.0L, {5.0L, 5.0L}, {0.0L, 5.0L}, "T\r\nA\r\nB\r\n", 1.0L},
};

// GoogleTest finds this function by its argument type and prints the name for a failing case
// instead of the bytes of the struct.
void PrintTo(const PressAroundFailures& press, std::ostream* out) { *out << press.name; }

class PressAroundFailuresTest : public StepTest, public ::testing::WithParamInterface<PressAroundFailures> {};

TEST_P(PressAroundFailuresTest, IsActedOnOnce) {
    const PressAroundFailures& press = GetParam();
    scratch.Write(kFile, "T\r\nA\r\nB\r\n");
    HostInstance instance(1);
    instance.Text(facts::kEntryText, "new");
    instance.Input(facts::kUpDown, 0.0L);
    Start(instance);
    ASSERT_EQ(Step(instance), "");
    ASSERT_EQ(Step(instance), "");
    // As a file that another program keeps from the module while the run starts.
    failing.Plan({Call<&platform::System::ReadWholeFile>, 1, static_cast<int>(press.whileFailing.size()),
                  platform::Status::Failure(13)});
    for (const Extended level : press.whileFailing) {
        instance.Input(*press.button, level);
        EXPECT_NE(Step(instance), "");
        EXPECT_EQ(instance.User(facts::kStartupCount), 2.0L);
    }
    // Where the button already fell during the failures, the first step here sees the same low
    // level again. It can act on it because the failing steps kept the high previous value.
    for (const Extended level : press.after) {
        instance.Input(*press.button, level);
        ASSERT_EQ(Step(instance), "");
    }
    EXPECT_EQ(scratch.Read(kFile), press.file);
    // The table holds the address of the pin itself, so comparing pointers tells the reset case
    // apart: it leaves an archive copy beside the line file.
    EXPECT_EQ(FilesInData(scratch), press.button == &facts::kReset ? 2 : 1);
    EXPECT_EQ(instance.User(facts::kPosition), press.position);
}

INSTANTIATE_TEST_SUITE_P(FirstStep, PressAroundFailuresTest, ::testing::ValuesIn(kPressesAroundFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// What a failing first step leaves of a button: a rise or a level at rest
// is recorded; a fall that waits (previous value high, present value in
// the event's range) keeps the previous value, whatever the other buttons do.
TEST_F(StepTest, AFailingFirstStepRecordsTheButtonsButWaitingFalls) {
    std::filesystem::remove(scratch.Path("Data"));
    HostInstance instance(1);
    Start(instance);
    ASSERT_EQ(Step(instance), "");
    ASSERT_EQ(Step(instance), "");
    instance.Input(facts::kAddSub, 2.5L);  // no fall: 2.5 is no add
    instance.Input(facts::kReset, 4.0L);
    instance.Input(facts::kClock, 2.5L);  // a fall to 2.5 is a clock step, but there was no high before
    EXPECT_NE(Step(instance), "");
    EXPECT_EQ(instance.User(facts::kPrevAddSub), 2.5L);
    EXPECT_EQ(instance.User(facts::kPrevReset), 4.0L);
    EXPECT_EQ(instance.User(facts::kPrevClock), 2.5L);
    // Set directly instead of by a step with the input high, so that the next step finds a high
    // value before the new level.
    instance.User(facts::kPrevAddSub, 5.0L);
    instance.User(facts::kPrevClock, 5.0L);
    instance.Input(facts::kAddSub, -0.05L);  // neither an add nor a remove
    instance.Input(facts::kReset, 2.5L);     // no reset
    instance.Input(facts::kClock, 2.5L);     // a clock step waits
    EXPECT_NE(Step(instance), "");
    EXPECT_EQ(instance.User(facts::kPrevAddSub), -0.05L);
    EXPECT_EQ(instance.User(facts::kPrevReset), 2.5L);
    EXPECT_EQ(instance.User(facts::kPrevClock), 5.0L);
}

// ---- ready signal

TEST_F(StepTest, FileReadOkIsLowForSixStepsAfterStartAndThreeAfterAnOperation) {
    HostInstance instance(1);
    instance.Input(facts::kAddSub, 5.0L);
    Start(instance);
    std::vector<Extended> ready;
    for (int i = 1; i <= 8; ++i) {
        ASSERT_EQ(Step(instance), "");
        ready.push_back(instance.Output(facts::kReady));
    }
    instance.Input(facts::kAddSub, 1.0L);  // an add in a step that shows 5.0
    for (int i = 1; i <= 5; ++i) {
        ASSERT_EQ(Step(instance), "");
        ready.push_back(instance.Output(facts::kReady));
    }
    EXPECT_EQ(ready, (std::vector<Extended>{0, 0, 0, 0, 0, 0, 5, 5, 5, 0, 0, 0, 5}));
}

// ---- edges of "|Add/Sub", "/RST" and "|CLK"

struct EdgeCase {
    Extended previous;
    Extended value;
    int addedLines;  // +1 add, -1 remove, 0 nothing
};

class AddSubEdge : public StepTest, public ::testing::WithParamInterface<EdgeCase> {};

// The file has two entries, so the count after the step is 3, 1 or 2. The present value must be
// recorded in all of these cases, including those where nothing happens.
TEST_P(AddSubEdge, ActsOnlyOnAFallIntoItsRange) {
    scratch.Write(kFile, "T\r\nA\r\nB\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    instance.User(facts::kPrevAddSub, GetParam().previous);
    instance.Input(facts::kAddSub, GetParam().value);
    instance.Text(facts::kEntryText, "new");
    ASSERT_EQ(Step(instance), "");
    EXPECT_EQ(instance.Output(facts::kLineCount), 2 + GetParam().addedLines);
    const Extended recorded = instance.User(facts::kPrevAddSub);
    // A NaN is unequal to itself, so a recorded NaN needs a test of its own.
    EXPECT_TRUE(recorded == GetParam().value || (std::isnan(recorded) && std::isnan(GetParam().value)));
}

// The first value of this type below -0.1: at -0.1 nothing happens, one step lower a remove does.
const Extended kJustBelowMinusTenth = std::nextafter(-0.1L, -1.0L);

// From a previous 5, values from 0 to just below 2.5 add and those from just below -0.1 to -5
// remove; -6 does nothing. A previous value of 2.5 is not high enough for a fall, and a NaN on
// either side makes no edge.
INSTANTIATE_TEST_SUITE_P(Bounds, AddSubEdge,
                         ::testing::Values(EdgeCase{5.0L, 1.0L, +1}, EdgeCase{5.0L, 0.0L, +1},
                                           EdgeCase{5.0L, std::nextafter(2.5L, 0.0L), +1}, EdgeCase{5.0L, 2.5L, 0},
                                           EdgeCase{5.0L, -0.05L, 0}, EdgeCase{5.0L, -0.1L, 0},
                                           EdgeCase{5.0L, kJustBelowMinusTenth, -1}, EdgeCase{5.0L, -1.0L, -1},
                                           EdgeCase{5.0L, -5.0L, -1}, EdgeCase{5.0L, -6.0L, 0}, EdgeCase{2.5L, 1.0L, 0},
                                           EdgeCase{2.5L, -1.0L, 0}, EdgeCase{0.0L, 5.0L, 0},
                                           EdgeCase{std::numeric_limits<Extended>::quiet_NaN(), 1.0L, 0},
                                           EdgeCase{5.0L, std::numeric_limits<Extended>::quiet_NaN(), 0}));

// The step at 2.5 does nothing but replaces the previous 5, so the step to 1.0 starts from a value
// that is no longer high. Recording just the acted-on levels would let that step add a line.
TEST_F(StepTest, AFallToExactly2Point5IsRecordedSoALaterFallDoesNothing) {
    HostInstance instance(1);
    StartAndWarmUp(instance);
    instance.Input(facts::kAddSub, 5.0L);
    ASSERT_EQ(Step(instance), "");
    instance.Input(facts::kAddSub, 2.5L);
    ASSERT_EQ(Step(instance), "");
    instance.Input(facts::kAddSub, 1.0L);
    ASSERT_EQ(Step(instance), "");
    EXPECT_EQ(instance.Output(facts::kLineCount), 0.0L);
}

// 2.5 itself is no reset; the nearest value below it is. The line file keeps its title, and the
// count goes from 1 to 0.
TEST_F(StepTest, ResetNeedsAFallBelow2Point5) {
    scratch.Write(kFile, "T\r\nA\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    ASSERT_EQ(Press(instance, facts::kReset, 2.5L), "");
    EXPECT_EQ(instance.Output(facts::kLineCount), 1.0L);
    ASSERT_EQ(Press(instance, facts::kReset, std::nextafter(2.5L, 0.0L)), "");
    EXPECT_EQ(instance.Output(facts::kLineCount), 0.0L);
    EXPECT_EQ(scratch.Read(kFile), "T\r\n");
}

// The clock takes 2.5 as low, unlike the add and the reset, which need a value below it. The first
// press moves the position from 2 to 1.
TEST_F(StepTest, AClockFallToExactly2Point5Steps) {
    scratch.Write(kFile, "T\r\nA\r\nB\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    instance.Input(facts::kUpDown, 0.0L);
    ASSERT_EQ(Press(instance, facts::kClock, 2.5L), "");
    EXPECT_EQ(instance.User(facts::kPosition), 1.0L);
    ASSERT_EQ(Press(instance, facts::kClock, 2.6L), "");  // 2.6 is still high: no edge
    EXPECT_EQ(instance.User(facts::kPosition), 1.0L);
}

// ---- navigation

TEST_F(StepTest, ClockStepsStopAtTheLastEntryAndAtLineOne) {
    scratch.Write(kFile, "T\r\nA\r\nB\r\nC\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    std::vector<Extended> positions;
    for (bool up : {true, false, false, false, false, true}) {
        ASSERT_EQ(Clock(instance, up), "");
        positions.push_back(instance.User(facts::kPosition));
    }
    EXPECT_EQ(positions, (std::vector<Extended>{3, 2, 1, 1, 1, 2}));
    EXPECT_EQ(Window(instance), (std::vector<std::string>{"T", "", "", "A", "B"}));
}

TEST_F(StepTest, AClockStepAtABoundStillReloadsTheWindow) {
    scratch.Write(kFile, "T\r\nA\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    // Changed behind the component's back. With one entry the step up cannot move the position, so
    // the new title in slot 0 can come just from a reload.
    scratch.Write(kFile, "Edited title\r\nA\r\n");
    ASSERT_EQ(Clock(instance, true), "");
    EXPECT_EQ(instance.User(facts::kPosition), 1.0L);
    EXPECT_EQ(instance.Slot(0), "Edited title");
}

// With no entries the upper bound is 0, and a step down must not lift the position to 1 as a plain
// lower bound would.
TEST_F(StepTest, AfterAResetTheClockCannotMoveUntilALineIsAdded) {
    scratch.Write(kFile, "T\r\nA\r\nB\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    ASSERT_EQ(Reset(instance), "");
    EXPECT_EQ(instance.User(facts::kPosition), 0.0L);
    for (bool up : {true, false}) {
        ASSERT_EQ(Clock(instance, up), "");
        EXPECT_EQ(instance.User(facts::kPosition), 0.0L);
    }
    ASSERT_EQ(Add(instance, "x"), "");
    EXPECT_EQ(instance.User(facts::kPosition), 1.0L);
}

TEST_F(StepTest, AClockStepAndAnAddInOneStepLeaveThePositionOnTheNewLine) {
    scratch.Write(kFile, "T\r\nA\r\nB\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    instance.Input(facts::kClock, 5.0L);
    instance.Input(facts::kAddSub, 5.0L);
    ASSERT_EQ(Step(instance), "");
    instance.Input(facts::kClock, 0.0L);
    instance.Input(facts::kAddSub, 1.0L);
    instance.Text(facts::kEntryText, "C");
    ASSERT_EQ(Step(instance), "");
    // Whichever way the clock step went from 2, the add ends on the new last line, 3.
    EXPECT_EQ(instance.User(facts::kPosition), 3.0L);
    EXPECT_EQ(Window(instance), (std::vector<std::string>{"T", "", "A", "B", "C"}));
}

// ---- add, remove and the line limit

TEST_F(StepTest, AnAddAppendsTheStampedTextAndShowsIt) {
    HostInstance instance(1);
    StartAndWarmUp(instance);
    instance.Text(facts::kStampMask, "5550");
    ASSERT_EQ(Add(instance, "Pumpe an"), "");
    EXPECT_EQ(scratch.Read(kFile), kTitle + "\r\n Di  12/22/26  2:05:09 pm Pumpe an\r\n");
    EXPECT_EQ(instance.Output(facts::kLineCount), 1.0L);
    EXPECT_EQ(instance.User(facts::kPosition), 1.0L);
    EXPECT_EQ(instance.User(facts::kReadyCount), 1.0L);  // counted again from the add: the rise's step
    EXPECT_EQ(Window(instance), (std::vector<std::string>{kTitle, "", "", "", " Di  12/22/26  2:05:09 pm Pumpe an"}));
}

// Two clock steps bring the position from 3 to 1, so an add that inserted at the position would
// put D after A.
TEST_F(StepTest, AnAddGoesToTheEndWhereverThePositionStands) {
    scratch.Write(kFile, "T\r\nA\r\nB\r\nC\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    ASSERT_EQ(Clock(instance, false), "");
    ASSERT_EQ(Clock(instance, false), "");
    ASSERT_EQ(Add(instance, "D"), "");
    EXPECT_EQ(scratch.Read(kFile), "T\r\nA\r\nB\r\nC\r\nD\r\n");
    EXPECT_EQ(instance.User(facts::kPosition), 4.0L);
}

// `archives` counts the copies beside the line file, which holds what was added since the last of
// them.
struct LimitCase {
    Extended maxLines;
    int adds;
    std::string expectedFile;
    int archives;
};

class LineLimit : public StepTest, public ::testing::WithParamInterface<LimitCase> {};

// The limit is the input plus 1, rounded, and counts the title line. An input of 3 allows the
// title and three entries: the fourth add archives and starts again with e4, the seventh does so
// again with e7. The clock stands still, so two archives at one time must still become two files.
TEST_P(LineLimit, ArchivesAndClearsBeforeTheAddThatWouldPassIt) {
    HostInstance instance(1);
    instance.Input(facts::kMaxLines, GetParam().maxLines);
    StartAndWarmUp(instance);
    for (int i = 1; i <= GetParam().adds; ++i) ASSERT_EQ(Add(instance, "e" + std::to_string(i)), "");
    EXPECT_EQ(scratch.Read(kFile), GetParam().expectedFile);
    EXPECT_EQ(FilesInData(scratch), 1 + GetParam().archives);
}

// Inputs of 0, 0.4 and -7 give limits of 1, 1 and -6, which set no bound at all. 0.5 gives 2, the
// title and one entry, so the second add already archives.
INSTANTIATE_TEST_SUITE_P(Limits, LineLimit,
                         ::testing::Values(LimitCase{3.0L, 3, kTitle + "\r\ne1\r\ne2\r\ne3\r\n", 0},
                                           LimitCase{3.0L, 4, kTitle + "\r\ne4\r\n", 1},
                                           LimitCase{3.0L, 7, kTitle + "\r\ne7\r\n", 2},
                                           LimitCase{0.0L, 6, kTitle + "\r\ne1\r\ne2\r\ne3\r\ne4\r\ne5\r\ne6\r\n", 0},
                                           LimitCase{-7.0L, 4, kTitle + "\r\ne1\r\ne2\r\ne3\r\ne4\r\n", 0},
                                           LimitCase{0.5L, 2, kTitle + "\r\ne2\r\n", 1},  // 1.5 rounds to a limit of 2
                                           LimitCase{0.4L, 3, kTitle + "\r\ne1\r\ne2\r\ne3\r\n", 0}));

TEST_F(StepTest, TheAddAtTheLimitLeavesTheNewEntryAtPositionOne) {
    HostInstance instance(1);
    instance.Input(facts::kMaxLines, 3.0L);
    StartAndWarmUp(instance);
    for (int i = 1; i <= 4; ++i) ASSERT_EQ(Add(instance, "e" + std::to_string(i)), "");
    EXPECT_EQ(instance.User(facts::kPosition), 1.0L);
    EXPECT_EQ(instance.Output(facts::kLineCount), 1.0L);
    EXPECT_EQ(Window(instance), (std::vector<std::string>{kTitle, "", "", "", "e4"}));
}

// 2147483647 plus 1 no longer fits 32 bits. -2147483649 plus 1 just fits, but the arithmetic with
// that limit then overflows, so the message is another one. Once the input is valid, the add that
// waited goes through once.
TEST_F(StepTest, ALimitBeyondThe32BitRangeIsARangeError) {
    HostInstance instance(1);
    StartAndWarmUp(instance);
    instance.Text(facts::kEntryText, "x");
    instance.Input(facts::kAddSub, hostmodel::kPressed);  // held down: the add is tried in every step
    for (Extended maxLines :
         {2147483647.0L, std::numeric_limits<Extended>::infinity(), std::numeric_limits<Extended>::quiet_NaN()}) {
        instance.Input(facts::kMaxLines, maxLines);
        EXPECT_EQ(Step(instance), messages::kRangeError);
        EXPECT_EQ(instance.User(facts::kPrevAddSub), 5.0L);  // tried again in the next step
    }
    instance.Input(facts::kMaxLines, -2147483649.0L);  // a limit of the least 32-bit value
    EXPECT_EQ(Step(instance), messages::kIntegerOverflow);
    instance.Input(facts::kMaxLines, 0.0L);
    EXPECT_EQ(Step(instance), "");
    EXPECT_EQ(scratch.Read(kFile), kTitle + "\r\nx\r\n");
}

// The limit of 2 allows one entry and the file holds two, so the add alone would archive. The
// reset comes first and leaves the title, so the add finds room and makes no second copy.
TEST_F(StepTest, AResetAndAnAddInOneStepArchiveOnce) {
    scratch.Write(kFile, "T\r\nA\r\nB\r\n");
    HostInstance instance(1);
    instance.Input(facts::kMaxLines, 2.0L);
    StartAndWarmUp(instance);
    instance.Input(facts::kReset, 5.0L);
    instance.Input(facts::kAddSub, 5.0L);
    ASSERT_EQ(Step(instance), "");
    instance.Input(facts::kReset, 0.0L);
    instance.Input(facts::kAddSub, 1.0L);
    instance.Text(facts::kEntryText, "new");
    ASSERT_EQ(Step(instance), "");
    EXPECT_EQ(scratch.Read(kFile), "T\r\nnew\r\n");
    EXPECT_EQ(FilesInData(scratch), 2);
}

TEST_F(StepTest, ARemoveTakesTheLastEntryButNeverTheTitle) {
    // The mixed ends show that a remove writes the remaining lines back with "\r\n", even those it
    // did not touch.
    scratch.Write(kFile, "T\nA\nB");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    ASSERT_EQ(Remove(instance), "");
    EXPECT_EQ(scratch.Read(kFile), "T\r\nA\r\n");
    EXPECT_EQ(instance.User(facts::kPosition), 1.0L);
    ASSERT_EQ(Remove(instance), "");
    // Nothing is left to take here, and that is no error. The ready count still starts over:
    // otherwise it would stand above 1 at the end.
    ASSERT_EQ(Remove(instance), "");
    EXPECT_EQ(scratch.Read(kFile), "T\r\n");
    EXPECT_EQ(instance.User(facts::kPosition), 0.0L);
    EXPECT_EQ(instance.Output(facts::kLineCount), 0.0L);
    EXPECT_EQ(instance.User(facts::kReadyCount), 1.0L);  // counted again from the remove
}

// ---- failures

TEST_F(StepTest, AFailedAddIsTriedAgainWhileTheInputStaysInRange) {
    HostInstance instance(1);
    StartAndWarmUp(instance);
    instance.Input(facts::kAddSub, 5.0L);
    ASSERT_EQ(Step(instance), "");
    // As with a file that another program keeps from the module, which
    // neither opens in place nor reads.
    failing.Plan({Call<&platform::System::OpenInPlace>, 1, FailingSystem::kForever, platform::Status::Failure(13)});
    failing.Also({Call<&platform::System::ReadWholeFile>, 1, FailingSystem::kForever, platform::Status::Failure(13)});
    instance.Input(facts::kAddSub, 1.0L);
    instance.Text(facts::kEntryText, "late");
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(Step(instance), "");
        // The previous value stays high, so the unchanged low input looks like a fresh fall in the
        // next step.
        EXPECT_EQ(instance.User(facts::kPrevAddSub), 5.0L);
    }
    failing.Clear();
    ASSERT_EQ(Step(instance), "");
    EXPECT_EQ(scratch.Read(kFile), kTitle + "\r\nlate\r\n");
    EXPECT_EQ(instance.User(facts::kPrevAddSub), 1.0L);
}

// A change that could not be written leaves nothing that claims it was:
// "istZeilen" and the position show the file as it is.
TEST_F(StepTest, AFailedChangeLeavesTheCountAndThePositionOfTheFileAsItIs) {
    scratch.Write(kFile, "T\r\nA\r\nB\r\n");
    HostInstance instance(1);
    instance.Input(facts::kMaxLines, 2.0L);
    StartAndWarmUp(instance);
    // Neither a replace nor a cut in place goes through.
    failing.Plan({Call<&platform::System::MoveOver>, 1, FailingSystem::kForever});
    failing.Also({Call<&platform::System::CutAt>, 1, FailingSystem::kForever});
    const std::vector<std::string> window = Window(instance);
    for (const std::function<std::string()>& change :
         std::vector<std::function<std::string()>>{[&] { return Add(instance, "C"); },  // at the limit
                                                   [&] { return Remove(instance); }, [&] { return Reset(instance); }}) {
        // Each change ends with the button's rise, so the fall that waited is gone and the next
        // change meets a button at rest.
        EXPECT_NE(change(), "");
        EXPECT_EQ(instance.Output(facts::kLineCount), 2.0L);
        EXPECT_EQ(instance.User(facts::kPosition), 2.0L);
        EXPECT_EQ(scratch.Read(kFile), "T\r\nA\r\nB\r\n");
        EXPECT_EQ(FilesInData(scratch), 1);  // no archive copy either
    }
    failing.Clear();
    ASSERT_EQ(Reset(instance), "");
    EXPECT_EQ(instance.Output(facts::kLineCount), 0.0L);
    EXPECT_EQ(FilesInData(scratch), 2);
}

// A full disk that takes a part of the entry: nothing of it stays, nothing
// counts it, and the add goes through once in a later step with room.
TEST_F(StepTest, AnAddOnAFullDiskLeavesNothingAndGoesThroughOnceThereIsRoom) {
    scratch.Write(kFile, "T\r\nA\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    // Fails the first two writes, one for each of the two failing steps, so the third step is the
    // one that finds room.
    failing.Plan({Call<&platform::System::WriteAt>, 1, 2});  // whatever the system's code, the write error
    instance.Text(facts::kEntryText, "B");
    instance.Input(facts::kAddSub, hostmodel::kPressed);  // held down: the add is tried in every step
    EXPECT_EQ(Step(instance), messages::kStreamWriteError);
    EXPECT_EQ(Step(instance), messages::kStreamWriteError);
    EXPECT_EQ(instance.Output(facts::kLineCount), 1.0L);
    EXPECT_EQ(scratch.Read(kFile), "T\r\nA\r\n");
    EXPECT_EQ(Step(instance), "");
    instance.Input(facts::kAddSub, hostmodel::kReleased);
    // The step of the rise must not add again, which the count of 2 below confirms.
    EXPECT_EQ(Step(instance), "");
    EXPECT_EQ(instance.Output(facts::kLineCount), 2.0L);
    EXPECT_EQ(scratch.Read(kFile), "T\r\nA\r\nB\r\n");
    EXPECT_EQ(FilesInData(scratch), 1);
}

// All that one step waits for other programs stays within one bound: a
// reset that waited leaves the add of the same step the rest of it.
TEST_F(StepTest, OneStepWaitsWithinOneBoundForAllItDoes) {
    scratch.Write(kFile, "T\r\nA\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    instance.Input(facts::kReset, 5.0L);
    instance.Input(facts::kAddSub, 5.0L);
    ASSERT_EQ(Step(instance), "");
    const platform::Status held = platform::Status::Failure(32, platform::FailureKind::InUse);
    // The reset opens the file after 300 ms of pauses; the add's hold on
    // it, in place or by a replace, never goes through.
    failing.Plan({Call<&platform::System::OpenInPlace>, 1, 31, held});
    failing.Also({Call<&platform::System::OpenInPlace>, 33, FailingSystem::kForever, held});
    failing.Also({Call<&platform::System::MoveOver>, 1, FailingSystem::kForever, held});
    instance.Input(facts::kReset, 0.0L);
    instance.Input(facts::kAddSub, 1.0L);
    const std::uint64_t before = waiting.Slept();
    EXPECT_NE(Step(instance), "");  // the add does not get its hold in the rest of the bound
    // The sum over both operations is the bound itself, on a stepped clock that does not really
    // sleep. A fresh bound for the add would make it larger by what the reset had waited.
    EXPECT_EQ(waiting.Slept() - before, platform::kWaitBoundMilliseconds);
    EXPECT_EQ(FilesInData(scratch), 2);  // the reset went through
    EXPECT_EQ(scratch.Read(kFile), "T\r\n");
}

// Without the line file the add fails. A step that ran through would have copied the window and
// replaced "before" in slot 1.
TEST_F(StepTest, AStepThatFailsWritesNoSlot) {
    HostInstance instance(1);
    StartAndWarmUp(instance);
    std::filesystem::remove(scratch.Path(kFile));
    instance.Input(facts::kAddSub, 5.0L);
    ASSERT_EQ(Step(instance), "");
    instance.FillOutputSlots("before");
    instance.Input(facts::kAddSub, 1.0L);
    EXPECT_NE(Step(instance), "");
    EXPECT_EQ(instance.Slot(1), "before");
}

TEST_F(StepTest, AnInstanceWithoutAnEntryIsRefusedBeforeAnythingIsWritten) {
    HostInstance started(1);
    StartAndWarmUp(started);
    // The table ends at entry 1 after the start of instance 1. -1 and 2 lie just outside it, and
    // 2147483648 does not fit 32 bits.
    for (Extended number : {-1.0L, 2.0L, 2147483648.0L}) {
        HostInstance stranger(number);
        // A value that a counting step would change, so a count made before the check would show
        // in the comparison of the states.
        stranger.User(facts::kReadyCount, 1.0L);
        const std::vector<unsigned char> before = stranger.State();
        EXPECT_EQ(Step(stranger), messages::kRangeError) << static_cast<double>(number);
        EXPECT_EQ(stranger.State(), before);
    }
}

// 2147483647 fits 32 bits and is refused all the same, as infinity is. No button moves here: a
// step without an operation checks the position too, and a valid one is enough to recover.
TEST_F(StepTest, APositionWithoutAWholeNumberIsARangeErrorInTheWindow) {
    HostInstance instance(1);
    StartAndWarmUp(instance);
    instance.User(facts::kPosition, 2147483647.0L);
    EXPECT_EQ(Step(instance), messages::kRangeError);
    instance.User(facts::kPosition, std::numeric_limits<Extended>::infinity());
    EXPECT_EQ(Step(instance), messages::kRangeError);
    instance.User(facts::kPosition, 0.0L);
    EXPECT_EQ(Step(instance), "");
}

TEST_F(StepTest, AFileShortenedFromOutsideGivesTheListIndexErrorUntilTheClockBringsThePositionBack) {
    scratch.Write(kFile, "T\r\nA\r\nB\r\nC\r\nD\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    scratch.Write(kFile, "T\r\nA\r\n");
    // The new file's last line is 1 and the position is 4, so the reload fails at index 4 and an
    // upward step cannot help. Steps down fail at 3 and 2 and succeed at 1.
    EXPECT_EQ(Clock(instance, true), std::string(messages::ListIndexBeyondMaximum(4).what()));
    EXPECT_EQ(instance.Output(facts::kLineCount), 1.0L);  // already the new count
    EXPECT_EQ(Clock(instance, false), std::string(messages::ListIndexBeyondMaximum(3).what()));
    EXPECT_EQ(Clock(instance, false), std::string(messages::ListIndexBeyondMaximum(2).what()));
    EXPECT_EQ(Clock(instance, false), "");
    EXPECT_EQ(instance.User(facts::kPosition), 1.0L);
    // The reload stops at text 4; texts 2 and 3 keep lines of the longer file.
    EXPECT_EQ(Window(instance), (std::vector<std::string>{"T", "A", "B", "", "A"}));
}

// ---- quiet steps

TEST_F(StepTest, AQuietStepReadsNoFileButCopiesTheWindowAgain) {
    scratch.Write(kFile, "T\r\nA\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    files.ForgetCalls();
    for (int i = 0; i < 5; ++i) {
        // The host may write over its buffers between steps, so a quiet step must fill them again
        // from the texts the component keeps.
        instance.FillOutputSlots("overwritten by the host");
        ASSERT_EQ(Step(instance), "");
        EXPECT_EQ(Window(instance), (std::vector<std::string>{"T", "", "", "", "A"}));
    }
    EXPECT_EQ(files.AllCalls(), 0);
}

// The window after an operation shows the lines the operation wrote, without
// reading the file again; a clock step alone reads it once.
TEST_F(StepTest, AnOperationReadsTheFileOnceAndAClockStepOnce) {
    scratch.Write(kFile, "T\r\nA\r\nB\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    // The step with the input high comes before the calls are forgotten, so just the reads of the
    // step with the fall are counted. Both read calls are added up, since an operation may use
    // either.
    const auto readsOf = [&](const facts::Pin& input, Extended low) {
        instance.Input(input, 5.0L);
        EXPECT_EQ(Step(instance), "");
        files.ForgetCalls();
        instance.Input(input, low);
        EXPECT_EQ(Step(instance), "");
        return files.Calls(Call<&platform::System::ReadWholeFile>) + files.Calls(Call<&platform::System::ReadAll>);
    };
    instance.Text(facts::kEntryText, "C");
    EXPECT_EQ(readsOf(facts::kAddSub, 1.0L), 1);
    EXPECT_EQ(readsOf(facts::kAddSub, -1.0L), 1);
    EXPECT_EQ(readsOf(facts::kClock, 0.0L), 1);
    EXPECT_EQ(readsOf(facts::kReset, 0.0L), 1);
    EXPECT_EQ(Window(instance), (std::vector<std::string>{"T", "", "", "", ""}));
}

// An entry holding a line end is one line in the step that adds it, and
// several from the next read of the file on: the window already shows it as
// such a read does.
TEST_F(StepTest, AnEntryWithALineEndIsShownAsTheFileReadsBack) {
    scratch.Write(kFile, "T\r\n");
    HostInstance instance(1);
    StartAndWarmUp(instance);
    ASSERT_EQ(Add(instance, "x\r\ny"), "");
    EXPECT_EQ(scratch.Read(kFile), "T\r\nx\r\ny\r\n");
    EXPECT_EQ(instance.User(facts::kPosition), 1.0L);     // the new line of the list that was written
    EXPECT_EQ(instance.Output(facts::kLineCount), 2.0L);  // the entries of the file as read back
    EXPECT_EQ(Window(instance), (std::vector<std::string>{"T", "", "", "", "x"}));
}

// ---- sharing and long texts

TEST_F(StepTest, TwoInstancesWithOnePathShareTheFile) {
    HostInstance first(1), second(2);
    first.Text(facts::kFilePath, "Gemeinsam");
    second.Text(facts::kFilePath, "Gemeinsam");
    StartAndWarmUp(first);
    StartAndWarmUp(second);
    ASSERT_EQ(Add(first, "from one"), "");
    ASSERT_EQ(Add(second, "from two"), "");
    EXPECT_EQ(scratch.Read("Data/MerkzeilenbankGemeinsam.txt"), kTitle + "\r\nfrom one\r\nfrom two\r\n");
    EXPECT_EQ(second.Output(facts::kLineCount), 2.0L);
    EXPECT_EQ(first.Output(facts::kLineCount), 1.0L);  // until its own next operation
}

// The line has 250 + 27 = 277 characters. The slot gets the first 255, the text and five
// characters of the stamp, and the guards show that nothing was written past its buffer.
TEST_F(StepTest, ALongEntryStaysWholeInTheFileAndIsCutInTheSlot) {
    HostInstance instance(1);
    StartAndWarmUp(instance);
    const std::string text(250, 'x');
    instance.Text(facts::kStampMask, "5555");
    ASSERT_EQ(Add(instance, text), "");
    const std::string line = text + "  Di  12/22/26  2:05:09 pm ";
    EXPECT_EQ(scratch.Read(kFile), kTitle + "\r\n" + line + "\r\n");
    EXPECT_EQ(instance.Slot(4), line.substr(0, 255));
    EXPECT_TRUE(instance.GuardsIntact());
}

}  // namespace
}  // namespace mzb::testing
