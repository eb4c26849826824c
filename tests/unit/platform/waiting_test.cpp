// Waiting out other programs through the seam: refusals that go away by
// themselves are tried again within the bound, final ones are not.
#include "platform/waiting.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "platform/temporary_file.h"
#include "support/failing_system.h"
#include "support/scratch_folder.h"
#include "support/stepped_clock_system.h"
#include "support/take_temporary.h"

namespace mzb::platform {
namespace {

using testing::Call;
using testing::FailingSystem;
using testing::ScratchFolder;
using testing::SteppedClockSystem;
using testing::SystemCall;

const Status kHeld = Status::Failure(32, FailureKind::InUse);
const Status kDenied = Status::Failure(5, FailureKind::AccessDenied);

class WaitingTest : public ::testing::Test {
protected:
    // Refuses `times` calls of the kind with the failure.
    void Refuse(SystemCall call, int times, Status failure = kHeld) { failing.Plan({call, 1, times, failure}); }

    Status Replace(std::string_view bytes) {
        WaitBudget budget(files);
        StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path("line.txt"), budget);
        if (taken.Failed()) return taken.GetStatus();
        return std::move(taken).Value().Replace(folder.Path("line.txt"), bytes, budget);
    }

    ScratchFolder folder;
    FailingSystem failing;
    SteppedClockSystem files{failing};
};

TEST_F(WaitingTest, AFileHeldForAWhileIsReplacedAfterAFewTries) {
    folder.Write("line.txt", "old");
    Refuse(Call<&System::MoveOver>, 4);
    EXPECT_FALSE(Replace("new").Failed());
    EXPECT_EQ(folder.Read("line.txt"), "new");
    EXPECT_EQ(files.sleeps, (std::vector<std::uint32_t>{1, 1, 1, 1}));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"line.txt"});
}

// Near a hold of one operation the waiter looks again every few
// milliseconds; a longer hold is looked at less often, but never less often
// than the longest pause, and never past the bound.
TEST_F(WaitingTest, PausesGrowToTheLongestPauseAndStayWithinTheBound) {
    folder.Write("line.txt", "old");
    Refuse(Call<&System::MoveOver>, FailingSystem::kForever);
    const Status replaced = Replace("new");
    EXPECT_EQ(replaced.Kind(), FailureKind::InUse);
    ASSERT_GE(files.sleeps.size(), 20u);
    EXPECT_EQ(std::vector<std::uint32_t>(files.sleeps.begin(), files.sleeps.begin() + 9),
              (std::vector<std::uint32_t>{1, 1, 1, 1, 2, 2, 2, 2, 4}));
    for (std::uint32_t pause : files.sleeps) EXPECT_LE(pause, kLongestPause);
    EXPECT_EQ(files.sleeps[files.sleeps.size() - 2], kLongestPause);
    EXPECT_EQ(std::accumulate(files.sleeps.begin(), files.sleeps.end(), std::uint64_t{0}), kWaitBoundMilliseconds);
    EXPECT_EQ(folder.Read("line.txt"), "old");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"line.txt"});
}

// The kind of a refusal alone decides; the systems' implementations give access
// denied the kind it has.
TEST_F(WaitingTest, FinalRefusalsAreNotWaitedFor) {
    folder.Write("line.txt", "old");
    for (const Status final : {kDenied, Status::Failure(5), Status::Failure(2, FailureKind::NotFound)}) {
        Refuse(Call<&System::MoveOver>, 1, final);
        EXPECT_EQ(Replace("new").Kind(), final.Kind());
        EXPECT_TRUE(files.sleeps.empty());
    }
    EXPECT_EQ(folder.Read("line.txt"), "old");
}

TEST_F(WaitingTest, OneBudgetServesAWholeStep) {
    folder.Write("line.txt", "old");
    WaitBudget budget(files);
    Refuse(Call<&System::ReadWholeFile>, FailingSystem::kForever);
    EXPECT_TRUE(Retrying(budget, [&] { return files.ReadWholeFile(folder.Path("line.txt")); }).Failed());
    EXPECT_EQ(files.Slept(), kWaitBoundMilliseconds);
    // Spent by the read: the replace that follows gets one try and no wait.
    Refuse(Call<&System::MoveOver>, 1);
    files.sleeps.clear();
    StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path("line.txt"), budget);
    ASSERT_FALSE(taken.Failed());
    EXPECT_EQ(std::move(taken).Value().Replace(folder.Path("line.txt"), "new", budget).Kind(), FailureKind::InUse);
    EXPECT_TRUE(files.sleeps.empty());
    EXPECT_EQ(folder.Read("line.txt"), "old");
}

// Whatever an attempt asks, the loop ends within the budget: tries
// without a pause are a fixed few, every other one is paid for.
TEST_F(WaitingTest, TriesWithoutAPauseAreAFewAndTheRestArePaidFor) {
    WaitBudget budget(files);
    int tries = 0;
    const Status outcome = Retrying(budget, [&] {
        ++tries;
        return Tried<Status>{kHeld, Then::AtOnce};
    });
    EXPECT_EQ(outcome.Kind(), FailureKind::InUse);
    EXPECT_EQ(files.Slept(), kWaitBoundMilliseconds);
    EXPECT_EQ(tries, kMostTriesAtOnce + static_cast<int>(files.sleeps.size()) + 1);
}

TEST_F(WaitingTest, ATemporaryFileHeldLongerThanTheBoundIsInUse) {
    const StatusOr<FileHandle> holder = files.CreateNew(folder.Path("~line.txt.tmp"));
    ASSERT_FALSE(holder.Failed());
    WaitBudget budget(files);
    const StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path("line.txt"), budget);
    ASSERT_TRUE(taken.Failed());
    EXPECT_EQ(taken.GetStatus().Kind(), FailureKind::InUse);
    EXPECT_EQ(files.Slept(), kWaitBoundMilliseconds);
    EXPECT_FALSE(files.CloseAndRemove(holder.Value(), folder.Path("~line.txt.tmp")).Failed());
}

TEST_F(WaitingTest, ATemporaryFileIsTakenOnceItsHolderLetsGo) {
    Refuse(Call<&System::CreateNew>, 3);
    WaitBudget budget(files);
    {
        const StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path("line.txt"), budget);
        ASSERT_FALSE(taken.Failed());
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"~line.txt.tmp"});
    }
    EXPECT_EQ(files.sleeps.size(), 3u);
    EXPECT_TRUE(folder.Names().empty());  // let go unused: removed
}

// A folder that cannot hold the temporary file cannot hold any new file:
// the failure is final, and an operation goes on to fail where it writes.
TEST_F(WaitingTest, NoWaitWhereNoFileCanBeMade) {
    WaitBudget budget(files);
    const StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path("missing/line.txt"), budget);
    ASSERT_TRUE(taken.Failed());
    EXPECT_NE(taken.GetStatus().Kind(), FailureKind::InUse);
    EXPECT_NE(taken.GetStatus().Kind(), FailureKind::NameTaken);
    EXPECT_TRUE(files.sleeps.empty());
}

}  // namespace
}  // namespace mzb::platform
