// Waiting out other programs through the seam: refusals that go away by
// themselves are tried again within the bound, final ones are not.
#include "platform/waiting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/temporary_file.h"
#include "support/forwarding_file_system.h"
#include "support/scratch_folder.h"

namespace mzb::platform {
namespace {

using testing::ScratchFolder;

// The system's files on a clock of its own that a sleep moves on at once;
// the next moves or reads fail with a given failure a number of times.
class RefusingFileSystem final : public testing::ForwardingFileSystem {
public:
    Status refusal = Status::Failure(32, FailureKind::InUse);
    int refusedMoves = 0;
    int refusedReads = 0;
    int refusedTemporaries = 0;
    std::vector<std::uint32_t> sleeps;

    Status MoveOver(FileHandle file, const std::string& from, const std::string& to, bool replace) override {
        if (refusedMoves > 0) return --refusedMoves, refusal;
        return system_.MoveOver(file, from, to, replace);
    }
    StatusOr<ByteBuffer> ReadWholeFile(const std::string& path) override {
        if (refusedReads > 0) return --refusedReads, refusal;
        return system_.ReadWholeFile(path);
    }
    StatusOr<FileHandle> OpenTemporary(const std::string& path) override {
        if (refusedTemporaries > 0) return --refusedTemporaries, refusal;
        return system_.OpenTemporary(path);
    }
    std::uint64_t MonotonicMilliseconds() override { return now_; }
    void Sleep(std::uint32_t milliseconds) override {
        sleeps.push_back(milliseconds);
        now_ += milliseconds;
    }
    std::uint64_t Slept() const { return now_; }

private:
    std::uint64_t now_ = 1000;
};

class WaitingTest : public ::testing::Test {
protected:
    ReplaceResult Replace(std::string_view bytes) {
        WaitBudget budget(files);
        return ReplaceWholeFile(files, folder.Path("line.txt"), bytes, Existing::Replace, budget);
    }

    ScratchFolder folder;
    RefusingFileSystem files;
};

TEST_F(WaitingTest, AFileHeldForAWhileIsReplacedAfterAFewTries) {
    folder.Write("line.txt", "old");
    files.refusedMoves = 4;
    EXPECT_EQ(Replace("new").failure, ReplaceFailure::None);
    EXPECT_EQ(folder.Read("line.txt"), "new");
    EXPECT_EQ(files.sleeps, (std::vector<std::uint32_t>{2, 4, 8, 16}));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"line.txt"});
}

TEST_F(WaitingTest, AccessDeniedToAFileThatIsNotReadOnlyIsWaitedOut) {
    folder.Write("line.txt", "old");
    files.refusal = Status::Failure(5, FailureKind::AccessDenied);
    files.refusedMoves = 2;
    EXPECT_EQ(Replace("new").failure, ReplaceFailure::None);
    EXPECT_EQ(files.sleeps.size(), 2u);
}

TEST_F(WaitingTest, AFileHeldLongerThanTheBoundIsRefusedAndLeftAsItWas) {
    folder.Write("line.txt", "old");
    files.refusedMoves = 1000;
    const ReplaceResult result = Replace("new");
    EXPECT_EQ(result.failure, ReplaceFailure::CannotCreate);
    EXPECT_EQ(result.status.Kind(), FailureKind::InUse);
    EXPECT_EQ(files.Slept(), 1000 + kWaitBoundMilliseconds);
    EXPECT_EQ(folder.Read("line.txt"), "old");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"line.txt"});
}

TEST_F(WaitingTest, FinalRefusalsAreNotWaitedFor) {
    folder.MakeFolder("folder.txt");
    folder.Write("read-only.txt", "old");
    folder.MakeReadOnly("read-only.txt");
    for (const char* target : {"folder.txt", "read-only.txt", "missing/line.txt"}) {
        files.refusal = Status::Failure(5, FailureKind::AccessDenied);
        files.refusedMoves = 1;
        WaitBudget budget(files);
        const ReplaceResult result = ReplaceWholeFile(files, folder.Path(target), "new", Existing::Replace, budget);
        EXPECT_EQ(result.failure, ReplaceFailure::CannotCreate) << target;
        EXPECT_TRUE(files.sleeps.empty()) << target;
        files.refusedMoves = 0;
    }
    EXPECT_EQ(folder.Read("read-only.txt"), "old");
}

TEST_F(WaitingTest, OneBudgetServesAWholeOperation) {
    folder.Write("line.txt", "old");
    WaitBudget budget(files);
    files.refusedReads = 1000;
    const StatusOr<ByteBuffer> read = Retrying(
        budget, [&] { return files.ReadWholeFile(folder.Path("line.txt")); },
        [&](Status failure) { return IsTransient(files, failure, folder.Path("line.txt")); });
    EXPECT_TRUE(read.Failed());
    // Spent by the read: the move that follows gets one try and no wait.
    files.refusedMoves = 1;
    files.sleeps.clear();
    EXPECT_EQ(ReplaceWholeFile(files, folder.Path("line.txt"), "new", Existing::Replace, budget).failure,
              ReplaceFailure::CannotCreate);
    EXPECT_TRUE(files.sleeps.empty());
    EXPECT_EQ(folder.Read("line.txt"), "old");
}

TEST_F(WaitingTest, ATemporaryFileHeldLongerThanTheBoundIsInUse) {
    const StatusOr<FileHandle> holder = files.OpenTemporary(folder.Path("~line.txt.tmp"));
    ASSERT_FALSE(holder.Failed());
    WaitBudget budget(files);
    const StatusOr<TemporaryFile> taken = TemporaryFile::Take(files, folder.Path("line.txt"), budget);
    ASSERT_TRUE(taken.Failed());
    EXPECT_EQ(taken.GetStatus().Kind(), FailureKind::InUse);
    EXPECT_EQ(files.Slept(), 1000 + kWaitBoundMilliseconds);
    files.CloseAndRemove(holder.Value(), folder.Path("~line.txt.tmp"));
}

TEST_F(WaitingTest, ATemporaryFileIsTakenOnceItsHolderLetsGo) {
    files.refusedTemporaries = 3;
    WaitBudget budget(files);
    {
        const StatusOr<TemporaryFile> taken = TemporaryFile::Take(files, folder.Path("line.txt"), budget);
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
    const StatusOr<TemporaryFile> taken = TemporaryFile::Take(files, folder.Path("missing/line.txt"), budget);
    ASSERT_TRUE(taken.Failed());
    EXPECT_NE(taken.GetStatus().Kind(), FailureKind::InUse);
    EXPECT_TRUE(files.sleeps.empty());
}

}  // namespace
}  // namespace mzb::platform
