// I/O error injection: the Nth call of the seam that can fail does fail, for
// every N up to the last, once or from then on. The line file then holds
// exactly its old or its new content, an archive copy stands exactly when
// the cut file does, and no temporary file is left behind. A change in
// place whose undo fails as well leaves the bytes that the old and the new
// content share and at most a part of either's end; an archive copy of
// what the file then no longer holds stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/messages.h"
#include "linefile/line_file.h"
#include "linefile/operations.h"
#include "support/error_of.h"
#include "support/failing_system.h"
#include "support/scratch_folder.h"
#include "support/test_settings.h"
#include "support/write_lines.h"

namespace mzb::linefile {
namespace {

using namespace std::string_literals;
using platform::System;
using testing::Call;
using testing::FailingSystem;
using testing::ScratchFolder;
using testing::SystemCall;

constexpr int kMostCalls = 40;
constexpr const char* kCopy = "line_bak_05.01.2024_08.05.07.txt";

enum class Operation { Write, Ensure, Add, Remove, AddAtTheLimit, Reset };

struct Scenario {
    const char* name;
    Operation operation;
    std::optional<std::string> before;  // nothing: no file yet
    std::string after;
    bool leftover = false;  // a crash left the temporary file
};

const Scenario kScenarios[] = {
    {"longer content", Operation::Write, "T\r\nold\r\n"s, "T\r\nold\r\n" + std::string(5000, 'n') + "\r\n"},
    {"shorter content", Operation::Write, "T\r\n" + std::string(5000, 'o') + "\r\n", "T\r\n"s},
    {"no lines", Operation::Write, "T\r\nold\r\n"s, ""s},
    {"new file", Operation::Ensure, std::nullopt, "[Titelzeile]:\r\n"s},
    {"add in place", Operation::Add, "T\r\na\r\n"s, "T\r\na\r\nnew\r\n"s},
    {"add behind a part of a line", Operation::Add, "T\r\na\r\npa"s, "T\r\na\r\npa\r\nnew\r\n"s},
    {"remove in place", Operation::Remove, "T\r\na\r\nb\r\n"s, "T\r\na\r\n"s},
    {"remove from line feeds", Operation::Remove, "T\na\nb\n"s, "T\r\na\r\n"s},
    {"remove from the title alone", Operation::Remove, "T\r\n"s, "T\r\n"s},
    {"add behind a line feed alone", Operation::Add, "T\r\na\n"s, "T\r\na\r\nnew\r\n"s},
    {"add to line feeds", Operation::Add, "T\na\n"s, "T\r\na\r\nnew\r\n"s},
    {"add at the limit", Operation::AddAtTheLimit, "T\r\na\r\nb\r\n"s, "T\r\nnew\r\n"s},
    {"reset", Operation::Reset, "T\r\na\r\nb\r\n"s, "T\r\n"s},
    {"reset of line feeds", Operation::Reset, "T\na\nb\n"s, "T\r\n"s},
    {"over a leftover", Operation::Write, "T\r\nold\r\n"s, "T\r\nnew\r\n"s, true},
};

constexpr const char* kLeftover = "~line.txt.tmp";

bool Archives(const Scenario& scenario) {
    return scenario.operation == Operation::AddAtTheLimit || scenario.operation == Operation::Reset;
}

struct Result {
    std::optional<std::string> message;
    std::optional<std::string> content;
};

Result RunScenario(platform::System& files, const ScratchFolder& folder, const Scenario& scenario) {
    const std::string path = folder.Path("line.txt");
    const platform::LocalTime reading = testing::January5At(8, 5, 7);
    const stamp::DateTimeSettings settings = testing::GermanSettings();
    platform::WaitBudget budget(files);
    const std::string message = testing::ErrorOf([&] {
        switch (scenario.operation) {
        case Operation::Write: testing::WriteLines(files, path, LineList::Parse(scenario.after), budget); break;
        case Operation::Ensure: EnsureAndReadLines(files, path, budget); break;
        case Operation::Add:
            AppendEntry(files, path, 0, NewEntry{"new", ""}, reading, settings, budget).lines.Count();
            break;
        case Operation::Remove: RemoveLastEntry(files, path, budget).lines.Count(); break;
        case Operation::AddAtTheLimit:
            AppendEntry(files, path, 3, NewEntry{"new", ""}, reading, settings, budget).lines.Count();
            break;
        case Operation::Reset: ArchiveAndClear(files, path, reading, settings, budget).lines.Count(); break;
        }
    });
    Result result;
    if (!message.empty()) result.message = message;
    if (folder.Exists("line.txt")) result.content = folder.Read("line.txt");
    return result;
}

// What cannot be made or put in place is the create message with the path
// of the line file, of its copy or of a leftover that cannot be taken over;
// bytes that do not all reach the disk are the write error; a read that
// fails is the open message.
std::vector<std::string> PossibleMessages(platform::System& files, const std::string& folder) {
    const std::string systemText = files.ErrorText(platform::Status::Failure(FailingSystem::kInjectedCode));
    const std::string line = folder + "line.txt";
    return {messages::CannotCreate(files.FullPath(line), systemText).what(),
            messages::CannotCreate(files.FullPath(folder + kCopy), systemText).what(),
            messages::CannotCreate(files.FullPath(folder + kLeftover), systemText).what(),
            messages::CannotOpen(files.FullPath(line), systemText).what(), std::string(messages::kStreamWriteError)};
}

// Failing alone, these weaken only how well a finished change outlasts a
// crash or a power cut, keep its attributes, leave the hold alone to keep
// the changes of processes apart, send the change the way of a file that
// cannot be changed in place, or leave the empty temporary file of a change
// in place for the next change to take over, or take a leftover over on
// its own facts where the system gives no name for it; the change is made.
bool MayFailUnreported(SystemCall call) {
    return call == Call<&System::RemoveOnClose> || call == Call<&System::KeepAttributes> ||
           call == Call<&System::FlushMove> || call == Call<&System::Close> || call == Call<&System::WaitForTurn> ||
           call == Call<&System::OpenInPlace> || call == Call<&System::ReadAll> || call == Call<&System::MarkChanged> ||
           call == Call<&System::CloseAndRemove> || call == Call<&System::CheckReachedDirectly>;
}

// Whether the end of the file was written or cut in place at or after the
// failed call, when every call fails from then on: then the undo of a
// change in place was refused too.
bool UndoRefused(const FailingSystem& files, int failingCall, int times) {
    const std::vector<SystemCall>& calls = files.Calls();
    return times == FailingSystem::kForever &&
           std::any_of(calls.begin() + (failingCall - 1), calls.end(),
                       [](SystemCall call) { return call == Call<&System::WriteAt> || call == Call<&System::CutAt>; });
}

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// What a failed change in place whose undo was refused may leave: the bytes
// that the old and the new content share, and behind them a part of what
// either has more.
void ExpectAPartOfEither(const std::optional<std::string>& content, const Scenario& scenario) {
    ASSERT_TRUE(content.has_value());
    const std::string& before = *scenario.before;
    const std::size_t shared = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.end(), scenario.after.begin(), scenario.after.end()).first -
        before.begin());
    EXPECT_GE(content->size(), shared) << *content;
    EXPECT_TRUE(StartsWith(before, *content) || StartsWith(scenario.after, *content)) << *content;
}

// The archive copy of the scenario's file: its lines as read, in the
// written form.
std::string CopyOf(const Scenario& scenario) { return std::string(LineList::Parse(*scenario.before).Text()); }

class WriteFaultTest : public ::testing::TestWithParam<int> {};

TEST_P(WriteFaultTest, LeavesTheOldOrTheNewContent) {
    const int times = GetParam();
    for (const Scenario& scenario : kScenarios) {
        std::set<SystemCall> failed;
        int failingCall = 1;
        for (; failingCall <= kMostCalls; ++failingCall) {
            SCOPED_TRACE(std::string(scenario.name) + ", call " + std::to_string(failingCall));
            const ScratchFolder folder;
            if (scenario.before) folder.Write("line.txt", *scenario.before);
            if (scenario.leftover) folder.Write(kLeftover, "half");
            FailingSystem files(platform::OperatingSystem(), {std::nullopt, failingCall, times});

            const Result result = RunScenario(files, folder, scenario);
            if (!files.Injected()) {  // beyond the last call: the change went through
                EXPECT_FALSE(result.message.has_value()) << *result.message;
                EXPECT_EQ(result.content, scenario.after);
                break;
            }
            const SystemCall failedCall = files.Calls()[static_cast<std::size_t>(failingCall - 1)];
            failed.insert(failedCall);
            SCOPED_TRACE("failed: " + std::string(failedCall.Name()));
            const bool copied = folder.Exists(kCopy);
            if (result.message) {
                if (UndoRefused(files, failingCall, times)) {
                    ExpectAPartOfEither(result.content, scenario);
                } else {
                    EXPECT_EQ(result.content, scenario.before);
                }
                // What the file may have lost stands in the copy.
                if (Archives(scenario) && result.content != scenario.before) {
                    EXPECT_TRUE(copied && folder.Read(kCopy) == CopyOf(scenario)) << "an entry in neither file";
                }
                const std::vector<std::string> possible = PossibleMessages(files, folder.Path(""));
                EXPECT_NE(std::find(possible.begin(), possible.end(), *result.message), possible.end())
                    << *result.message;
                // A removal that fails too leaves the copy as it leaves a temporary file.
                if (times == 1) {
                    EXPECT_FALSE(copied) << "a copy of a change that failed";
                }
            } else {
                const std::vector<SystemCall>& calls = files.Calls();
                const std::size_t end =
                    std::min(calls.size(), static_cast<std::size_t>(failingCall - 1) +
                                               static_cast<std::size_t>(std::min(times, kMostCalls)));
                for (std::size_t i = static_cast<std::size_t>(failingCall - 1); i < end; ++i) {
                    EXPECT_TRUE(MayFailUnreported(calls[i])) << "unreported: " << calls[i].Name();
                }
                EXPECT_EQ(result.content, scenario.after);
                EXPECT_EQ(copied, Archives(scenario));
                if (copied) {
                    EXPECT_EQ(folder.Read(kCopy), CopyOf(scenario));
                }
            }
            if (times == 1) {
                std::vector<std::string> expected;
                if (result.content) expected.push_back("line.txt");
                if (copied) expected.push_back(kCopy);
                // A leftover stays where taking it over or removing it failed.
                if (folder.Exists(kLeftover) &&
                    ((result.message && scenario.leftover) || failedCall == Call<&System::CloseAndRemove>)) {
                    expected.push_back(kLeftover);
                }
                EXPECT_EQ(folder.Names(), expected) << "a temporary file is left";
            }
        }
        EXPECT_LE(failingCall, kMostCalls) << scenario.name;
        // Every call that the change makes was made to fail.
        const ScratchFolder folder;
        if (scenario.before) folder.Write("line.txt", *scenario.before);
        if (scenario.leftover) folder.Write(kLeftover, "half");
        FailingSystem clean;
        RunScenario(clean, folder, scenario);
        for (SystemCall call : clean.Calls()) EXPECT_EQ(failed.count(call), 1u) << call.Name();
    }
}

INSTANTIATE_TEST_SUITE_P(LineFile, WriteFaultTest, ::testing::Values(1, FailingSystem::kForever),
                         [](const auto& info) { return info.param == 1 ? "Once" : "FromThenOn"; });

}  // namespace
}  // namespace mzb::linefile
