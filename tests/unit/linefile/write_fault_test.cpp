// I/O error injection: the Nth system call of a write fails, for every N up
// to the last. The line file then holds exactly its old or its new content,
// and no temporary file is left behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/messages.h"
#include "linefile/line_file.h"
#include "support/failing_file_system.h"
#include "support/scratch_folder.h"
#include "support/error_of.h"

namespace mzb::linefile {
namespace {

using namespace std::string_literals;
using testing::FailingFileSystem;
using testing::ScratchFolder;

constexpr int kMostCalls = 32;

struct Scenario {
    const char* name;
    std::optional<std::string> before;  // nothing: no file yet
    std::string after;
    bool ensure;  // by EnsureAndReadLines, else by WriteLines
};

const Scenario kScenarios[] = {
    {"longer content", "T\r\nold\r\n"s, "T\r\nold\r\n" + std::string(5000, 'n') + "\r\n", false},
    {"shorter content", "T\r\n" + std::string(5000, 'o') + "\r\n", "T\r\n"s, false},
    {"no lines", "T\r\nold\r\n"s, ""s, false},
    {"new file", std::nullopt, "[Titelzeile]:\r\n"s, true},
};

struct Outcome {
    std::optional<std::string> message;
    std::optional<std::string> content;
};

Outcome RunWrite(FailingFileSystem& files, const ScratchFolder& folder, const Scenario& scenario) {
    Outcome outcome;
    const std::string path = folder.Path("line.txt");
    const std::string message = testing::ErrorOf([&] {
        if (scenario.ensure) {
            EnsureAndReadLines(files, path);
        } else {
            WriteLines(files, path, LineList::Parse(scenario.after));
        }
    });
    if (!message.empty()) outcome.message = message;
    if (folder.Exists("line.txt")) outcome.content = folder.Read("line.txt");
    return outcome;
}

// What cannot be made or put in place is the create message with the line
// file's path; bytes that do not all reach the disk are the write error. The
// attributes failing alone fail nothing; with every call from them on, the
// move after them fails.
std::string ExpectedMessage(const std::string& failedCall, platform::FileSystem& files, const std::string& path) {
    if (failedCall == "create" || failedCall == "attributes" || failedCall == "move") {
        const std::string systemText = files.ErrorText(platform::Status::Failure(FailingFileSystem::kInjectedCode));
        return messages::CannotCreate(files.FullPath(path), systemText).what();
    }
    return std::string(messages::kStreamWriteError);
}

class WriteFaultTest : public ::testing::TestWithParam<FailingFileSystem::Mode> {};

TEST_P(WriteFaultTest, LeavesTheOldOrTheNewContent) {
    for (const Scenario& scenario : kScenarios) {
        int failingCall = 1;
        for (; failingCall <= kMostCalls; ++failingCall) {
            SCOPED_TRACE(std::string(scenario.name) + ", call " + std::to_string(failingCall));
            const ScratchFolder folder;
            if (scenario.before) folder.Write("line.txt", *scenario.before);
            FailingFileSystem files(failingCall, GetParam());

            const Outcome outcome = RunWrite(files, folder, scenario);
            if (!files.Injected()) {  // beyond the last call: the write went through
                EXPECT_FALSE(outcome.message.has_value()) << *outcome.message;
                EXPECT_EQ(outcome.content, scenario.after);
                break;
            }
            const std::string failedCall = files.Calls()[static_cast<std::size_t>(failingCall - 1)];
            SCOPED_TRACE("failed: " + failedCall);
            if (outcome.message) {
                EXPECT_EQ(outcome.content, scenario.before);
                EXPECT_EQ(outcome.message, ExpectedMessage(failedCall, files, folder.Path("line.txt")));
            } else {
                // Only the attributes, which the new content does without,
                // and the close and the sync after the move may fail
                // unreported: the change is made.
                EXPECT_TRUE(failedCall == "close" || failedCall == "sync" ||
                            (failedCall == "attributes" && GetParam() == FailingFileSystem::Mode::Once))
                    << failedCall;
                EXPECT_EQ(outcome.content, scenario.after);
            }
            if (GetParam() == FailingFileSystem::Mode::Once) {
                const std::vector<std::string> expected =
                    outcome.content ? std::vector<std::string>{"line.txt"} : std::vector<std::string>{};
                EXPECT_EQ(folder.Names(), expected) << "a temporary file is left";
            }
        }
        // Create, write, flush, move, close and sync each failed once, and
        // the attributes of a file that was there.
        EXPECT_GE(failingCall, scenario.before ? 8 : 7) << scenario.name;
        EXPECT_LE(failingCall, kMostCalls) << scenario.name;
    }
}

INSTANTIATE_TEST_SUITE_P(LineFile, WriteFaultTest,
                         ::testing::Values(FailingFileSystem::Mode::Once, FailingFileSystem::Mode::FromThenOn),
                         [](const auto& info) {
                             return info.param == FailingFileSystem::Mode::Once ? "Once" : "FromThenOn";
                         });

// The new content is on the disk, with the old file's attributes, before it
// takes the file's place; the temporary file is held until it is there.
TEST(WriteLines, FlushesBeforeMovingIntoPlaceAndClosesAfterwards) {
    const ScratchFolder folder;
    FailingFileSystem files(kMostCalls + 1, FailingFileSystem::Mode::Once);
    WriteLines(files, folder.Path("line.txt"), LineList::Parse("T\r\n"s));
    EXPECT_EQ(files.Calls(), (std::vector<std::string>{"create", "write", "flush", "move", "close", "sync"}));
    WriteLines(files, folder.Path("line.txt"), LineList::Parse("T\r\nx\r\n"s));
    EXPECT_EQ(files.Calls(), (std::vector<std::string>{"create", "write", "flush", "move", "close", "sync", "create",
                                                       "write", "flush", "attributes", "move", "close", "sync"}));
}

}  // namespace
}  // namespace mzb::linefile
