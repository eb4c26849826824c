// A change in place that the system refuses part way, with the system's own
// codes: a disk that is full, a share that goes away for a moment or for
// good. The error is reported, nothing of the change stays where the file
// can still be cut back, and the change tried again once the cause is gone
// is made once.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "linefile/operations.h"
#include "support/case_name.h"
#include "support/error_of.h"
#include "support/failing_system.h"
#include "support/scratch_folder.h"
#include "support/test_settings.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace mzb::linefile {
namespace {

using namespace std::string_literals;
using platform::System;
using testing::Call;
using testing::FailingSystem;
using testing::ScratchFolder;
using testing::SystemCall;

#ifdef _WIN32
constexpr std::uint32_t kDiskFull = ERROR_DISK_FULL;
constexpr std::uint32_t kShareGone = ERROR_NETNAME_DELETED;
#else
constexpr std::uint32_t kDiskFull = ENOSPC;
constexpr std::uint32_t kShareGone = EIO;
#endif

enum class Change { Add, Remove };

struct RefusalCase {
    const char* name;
    Change change;
    std::vector<FailingSystem::Fault> faults;
    std::string afterFailure;  // the file once the error is reported
    std::string afterRetry;    // once the cause is gone
};

FailingSystem::Fault Refused(SystemCall call, std::uint32_t code, int times = 1) {
    return {call, 1, times, platform::Status::Failure(code)};
}

// The file holds "T\r\na\r\n"; the add is of "new", the remove of "a".
const RefusalCase kCases[] = {
    {"an add on a full disk",
     Change::Add,
     {Refused(Call<&System::WriteAt>, kDiskFull)},
     "T\r\na\r\n"s,
     "T\r\na\r\nnew\r\n"s},
    {"an add to a share that goes away for a moment",
     Change::Add,
     {Refused(Call<&System::WriteAt>, kShareGone)},
     "T\r\na\r\n"s,
     "T\r\na\r\nnew\r\n"s},
    {"an add whose flush the share refuses",
     Change::Add,
     {Refused(Call<&System::Flush>, kShareGone)},
     "T\r\na\r\n"s,
     "T\r\na\r\nnew\r\n"s},
    // The cut back is refused too: what stays is what a power cut leaves,
    // and the retry puts its entry on a line of its own.
    {"an add to a share that is gone for good",
     Change::Add,
     {Refused(Call<&System::WriteAt>, kShareGone), Refused(Call<&System::CutAt>, kShareGone, FailingSystem::kForever),
      Refused(Call<&System::Flush>, kShareGone, FailingSystem::kForever)},
     "T\r\na\r\nne"s,
     "T\r\na\r\nne\r\nnew\r\n"s},
    {"a remove whose flush the share refuses",
     Change::Remove,
     {Refused(Call<&System::Flush>, kShareGone)},
     "T\r\na\r\n"s,
     "T\r\n"s},
    {"a remove whose cut the share refuses",
     Change::Remove,
     {Refused(Call<&System::CutAt>, kShareGone)},
     "T\r\na\r\n"s,
     "T\r\n"s},
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusedWriteTest : public ::testing::TestWithParam<RefusalCase> {
protected:
    std::string Run(platform::System& files) {
        platform::WaitBudget budget(files);
        return testing::ErrorOf([&] {
            if (GetParam().change == Change::Add) {
                outcome = AppendEntry(files, folder.Path("line.txt"), 0, NewEntry{"new", ""},
                                      testing::January5At(8, 5, 7), testing::GermanSettings(), budget);
            } else {
                outcome = RemoveLastEntry(files, folder.Path("line.txt"), budget);
            }
        });
    }

    ScratchFolder folder;
    std::optional<Outcome> outcome;
};

TEST_P(RefusedWriteTest, IsReportedAndUndoneAndTheRetryGoesThroughOnce) {
    folder.Write("line.txt", "T\r\na\r\n");
    FailingSystem refusing;
    for (const FailingSystem::Fault& fault : GetParam().faults) refusing.Also(fault);
    EXPECT_EQ(Run(refusing), messages::kStreamWriteError);
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(folder.Read("line.txt"), GetParam().afterFailure);

    FailingSystem working;
    EXPECT_EQ(Run(working), "");
    EXPECT_EQ(folder.Read("line.txt"), GetParam().afterRetry);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"line.txt"});
}

INSTANTIATE_TEST_SUITE_P(LineFile, RefusedWriteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testing::CaseName(info.param.name); });

}  // namespace
}  // namespace mzb::linefile
