// The machine's turn at a file within the step's budget: asked for without
// waiting first, then waited for in the system (which hands it on in the
// order asked) for what is left of the budget, never polled with pauses.
#include "platform/turn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/forwarding_system.h"
#include "support/stepped_clock_system.h"

namespace mzb::platform {
namespace {

const Status kHeld = Status::Failure(32, FailureKind::InUse);
const Status kNoTurns = Status::Failure(5, FailureKind::AccessDenied);

// Turns that another process holds: the asks before the `grantedAt`th are
// refused with `refusal`; each ask's wait is noted.
class HeldTurns final : public testing::ForwardingSystem {
public:
    HeldTurns(std::size_t grantedAt, Status refusal) : grantedAt_(grantedAt), refusal_(refusal) {}

    std::vector<std::uint32_t> asked;
    int ended = 0;

    StatusOr<FileHandle> WaitForTurn(const std::string& /*key*/, std::uint32_t milliseconds) override {
        asked.push_back(milliseconds);
        if (asked.size() < grantedAt_) return refusal_;
        return FileHandle{7};
    }
    void EndTurn(FileHandle /*turn*/) override { ++ended; }

private:
    std::size_t grantedAt_;
    Status refusal_;
};

constexpr std::size_t kNever = 1000;

struct TurnCase {
    const char* name;
    std::size_t grantedAt;
    Status refusal;
    std::uint32_t spentBefore;  // of the budget, before the turn is asked for
    std::vector<std::uint32_t> asked;
    std::optional<FailureKind> failure;
    // What the budget has left once the clock has moved on 100 ms after the
    // take: all of it when the take did not start the budget's clock.
    std::uint32_t leftAfter;
};

const TurnCase kCases[] = {
    {"free at once", 1, kHeld, 0, {0}, std::nullopt, 500},
    {"let go while waited for", 2, kHeld, 0, {0, 500}, std::nullopt, 400},
    {"held longer than the budget", kNever, kHeld, 0, {0, 500}, FailureKind::InUse, 400},
    {"held, the budget partly spent", kNever, kHeld, 200, {0, 300}, FailureKind::InUse, 200},
    {"held, the budget spent", kNever, kHeld, 500, {0}, FailureKind::InUse, 0},
    // The hold alone keeps the changes apart then: nothing to wait for.
    {"no turns to be had", kNever, kNoTurns, 0, {0}, FailureKind::AccessDenied, 500},
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class TurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, IsWaitedForInTheSystemWithinTheBudget) {
    const TurnCase& c = GetParam();
    HeldTurns turns(c.grantedAt, c.refusal);
    testing::SteppedClockSystem files(turns);
    WaitBudget budget(files);
    if (c.spentBefore > 0) {
        EXPECT_EQ(budget.Remaining(), kWaitBoundMilliseconds);
        files.Sleep(c.spentBefore);
        files.sleeps.clear();
    }
    {
        const StatusOr<Turn> turn = Turn::Take(files, "/a/line.txt", budget);
        EXPECT_EQ(turn.Failed(), c.failure.has_value());
        if (c.failure) {
            EXPECT_EQ(turn.GetStatus().Kind(), *c.failure);
        }
    }
    EXPECT_EQ(turns.asked, c.asked);
    EXPECT_TRUE(files.sleeps.empty()) << "a pause before a turn";
    EXPECT_EQ(turns.ended, c.failure ? 0 : 1);
    files.Sleep(100);
    EXPECT_EQ(budget.Remaining(), c.leftAfter);
}

INSTANTIATE_TEST_SUITE_P(Turn, TurnTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testing::CaseName(info.param.name); });

}  // namespace
}  // namespace mzb::platform
