// A change in place that the system refuses part way, with the system's own
// codes: a disk that is full, a share that goes away for a moment or for
// good, a view of the file that another program keeps mapped. The error is
// reported, nothing of the change stays where the file can still be put
// back, an archive copy stays exactly when the file no longer holds what it
// holds, and the change tried again once the cause is gone is made once.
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
constexpr std::uint32_t kMapped = ERROR_USER_MAPPED_FILE;
#else
constexpr std::uint32_t kDiskFull = ENOSPC;
constexpr std::uint32_t kShareGone = EIO;
constexpr std::uint32_t kMapped = EBUSY;  // no such refusal: a stand-in for the code
#endif

enum class Change { Add, Remove, AddAtTheLimit, Reset };
// What the step reports: the stream write error, nothing, or the create
// message of the line file with the system's text for the first fault.
enum class Reported { WriteError, Nothing, CannotCreate };

constexpr const char* kCopy = "line_bak_05.01.2024_08.05.07.txt";
constexpr const char* kSecondCopy = "line_bak_05.01.2024_08.05.07_2.txt";

struct RefusalCase {
    const char* name;
    Change change;
    std::vector<FailingSystem::Fault> faults;
    std::string afterFailure;              // the file once the error is reported
    std::string afterRetry;                // once the cause is gone
    std::vector<std::string> copies = {};  // the archive copies once the cause is gone, in the order made
    bool copyAfterFailure = false;         // the first of them stands once the error is reported
    Reported reported = Reported::WriteError;
};

FailingSystem::Fault Refused(SystemCall call, std::uint32_t code, int times = 1, int first = 1) {
    return {call, first, times, platform::Status::Failure(code)};
}

// Refused as what passes by itself, for longer than the step's budget.
FailingSystem::Fault InUse(SystemCall call, std::uint32_t code) {
    return {call, 1, FailingSystem::kForever, platform::Status::Failure(code, platform::FailureKind::InUse)};
}

// The file holds "T\r\na\r\n"; the add is of "new", the remove of "a"; at
// the limit the file is full.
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
    {"a reset whose cut the share refuses",
     Change::Reset,
     {Refused(Call<&System::CutAt>, kShareGone)},
     "T\r\na\r\n"s,
     "T\r\n"s,
     {"T\r\na\r\n"s}},
    {"an add at the limit whose entry the disk has no room for",
     Change::AddAtTheLimit,
     {Refused(Call<&System::WriteAt>, kDiskFull)},
     "T\r\na\r\n"s,
     "T\r\nnew\r\n"s,
     {"T\r\na\r\n"s}},
    // Cut, and then gone: what the file lost stands in the copy, and the
    // part of the entry in the next one, as after a crash.
    {"an add at the limit to a share that is gone for good after the cut",
     Change::AddAtTheLimit,
     {Refused(Call<&System::WriteAt>, kShareGone),
      Refused(Call<&System::CutAt>, kShareGone, FailingSystem::kForever, 2),
      Refused(Call<&System::Flush>, kShareGone, FailingSystem::kForever, 3)},
     "T\r\nne"s,
     "T\r\nnew\r\n"s,
     {"T\r\na\r\n"s, "T\r\nne\r\n"s},
     true},
    // The add behind the end goes on; the cut waits for the view to go.
    {"an add to a file another program keeps mapped",
     Change::Add,
     {InUse(Call<&System::CutAt>, kMapped)},
     "T\r\na\r\nnew\r\n"s,
     "T\r\na\r\nnew\r\nnew\r\n"s,
     {},
     false,
     Reported::Nothing},
    {"a remove from a file another program keeps mapped",
     Change::Remove,
     {InUse(Call<&System::CutAt>, kMapped)},
     "T\r\na\r\n"s,
     "T\r\n"s,
     {},
     false,
     Reported::CannotCreate},
    {"a reset of a file another program keeps mapped",
     Change::Reset,
     {InUse(Call<&System::CutAt>, kMapped)},
     "T\r\na\r\n"s,
     "T\r\n"s,
     {"T\r\na\r\n"s},
     false,
     Reported::CannotCreate},
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusedWriteTest : public ::testing::TestWithParam<RefusalCase> {
protected:
    std::string Run(platform::System& files) {
        platform::WaitBudget budget(files);
        const platform::LocalTime reading = testing::January5At(8, 5, 7);
        const stamp::DateTimeSettings settings = testing::GermanSettings();
        const std::string path = folder.Path("line.txt");
        return testing::ErrorOf([&] {
            switch (GetParam().change) {
            case Change::Add: outcome = AppendEntry(files, path, 0, {"new", ""}, reading, settings, budget); break;
            case Change::Remove: outcome = RemoveLastEntry(files, path, budget); break;
            case Change::AddAtTheLimit:
                outcome = AppendEntry(files, path, 2, {"new", ""}, reading, settings, budget);
                break;
            case Change::Reset: outcome = ArchiveAndClear(files, path, reading, settings, budget); break;
            }
        });
    }

    std::string Expected(platform::System& files, const FailingSystem::Fault& fault) {
        switch (GetParam().reported) {
        case Reported::WriteError: return std::string(messages::kStreamWriteError);
        case Reported::Nothing: return "";
        case Reported::CannotCreate: break;
        }
        return messages::CannotCreate(files.FullPath(folder.Path("line.txt")), files.ErrorText(fault.status)).what();
    }

    ScratchFolder folder;
    std::optional<Outcome> outcome;
};

TEST_P(RefusedWriteTest, IsReportedAndUndoneAndTheRetryGoesThroughOnce) {
    folder.Write("line.txt", "T\r\na\r\n");
    FailingSystem refusing;
    for (const FailingSystem::Fault& fault : GetParam().faults) refusing.Also(fault);
    const std::string expected = Expected(refusing, GetParam().faults.front());
    EXPECT_EQ(Run(refusing), expected);
    EXPECT_EQ(outcome.has_value(), expected.empty());
    EXPECT_EQ(folder.Read("line.txt"), GetParam().afterFailure);
    const std::vector<std::string> copies = GetParam().copies;
    EXPECT_EQ(folder.Exists(kCopy), GetParam().copyAfterFailure);
    if (GetParam().copyAfterFailure) {
        EXPECT_EQ(folder.Read(kCopy), copies.front());
    }

    outcome.reset();
    FailingSystem working;
    EXPECT_EQ(Run(working), "");
    EXPECT_EQ(folder.Read("line.txt"), GetParam().afterRetry);
    std::vector<std::string> names = {"line.txt"};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        names.push_back(i == 0 ? kCopy : kSecondCopy);
        EXPECT_EQ(folder.Read(names.back()), copies[i]);
    }
    EXPECT_EQ(folder.Names(), names);
}

INSTANTIATE_TEST_SUITE_P(LineFile, RefusedWriteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testing::CaseName(info.param.name); });

}  // namespace
}  // namespace mzb::linefile
