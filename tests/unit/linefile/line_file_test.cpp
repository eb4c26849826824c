// The line file operations on real files of the build's system.
#include "linefile/line_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/messages.h"
#include "platform/scratch_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace mzb::linefile {
namespace {

using namespace std::string_literals;
using testing::ScratchFolder;

#ifdef _WIN32
constexpr std::uint32_t kFileNotFound = ERROR_FILE_NOT_FOUND;
#else
constexpr std::uint32_t kFileNotFound = ENOENT;
#endif

std::string MessageOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

class LineFileTest : public ::testing::Test {
protected:
    std::string Path(std::string_view name) const { return folder.Path(name); }
    // The count announced, and what the file held at that moment.
    CountAnnouncer Recorder(const std::string& name) {
        return [this, name](std::int32_t count) {
            announced = count;
            atAnnouncement = folder.Read(name);
        };
    }

    platform::FileSystem& files = platform::SystemFileSystem();
    ScratchFolder folder;
    std::optional<std::int32_t> announced;
    std::string atAnnouncement;
};

TEST_F(LineFileTest, EnsureLineFileCreatesExactlyTheTitleLine) {
    EnsureLineFile(files, Path("a.txt"));
    EXPECT_EQ(folder.Read("a.txt"), "[Titelzeile]:\r\n");
    EXPECT_EQ(ReadLines(files, Path("a.txt")).Count(), 1);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(LineFileTest, EnsureLineFileLeavesAnExistingFileAlone) {
    for (const std::string& bytes : {""s, "x"s, "T\nE\n"s}) {
        folder.Write("a.txt", bytes);
        EnsureLineFile(files, Path("a.txt"));
        EXPECT_EQ(folder.Read("a.txt"), bytes);
    }
}

TEST_F(LineFileTest, EnsureLineFileFailsWithTheCreateMessageForAFolderOrNoFolder) {
    folder.MakeFolder("folder.txt");
    for (const std::string& name : {"folder.txt"s, "Data/a.txt"s}) {
        const std::string message = MessageOf([&] { EnsureLineFile(files, Path(name)); });
        EXPECT_EQ(message.rfind("Datei \"" + files.FullPath(Path(name)) + "\" kann nicht erstellt werden. ", 0), 0u)
            << message;
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"folder.txt"});  // no "Data" made, nothing left over
}

TEST_F(LineFileTest, ReadLinesOfAMissingFileIsTheOpenMessage) {
    EXPECT_EQ(MessageOf([&] { ReadLines(files, Path("missing.txt")); }),
              messages::CannotOpen(files.FullPath(Path("missing.txt")),
                                   files.ErrorText(platform::Status::Failure(kFileNotFound)))
                  .what());
    EXPECT_FALSE(folder.Exists("missing.txt"));
}

TEST_F(LineFileTest, WriteLinesReplacesTheWholeContent) {
    folder.Write("a.txt", "a much longer old content\nthan the new one\n");
    WriteLines(files, Path("a.txt"), LineList::Parse("T\nx\0y"s));
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nx\0y\r\n"s);
    WriteLines(files, Path("a.txt"), LineList());
    EXPECT_EQ(folder.Read("a.txt"), "");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(LineFileTest, WriteLinesRefusesAReadOnlyFile) {
    folder.Write("a.txt", "T\r\n");
    folder.MakeReadOnly("a.txt");
    const std::string message = MessageOf([&] { WriteLines(files, Path("a.txt"), LineList::Parse("new\r\n"s)); });
    EXPECT_EQ(message.rfind("Datei \"" + files.FullPath(Path("a.txt")) + "\" kann nicht erstellt werden. ", 0), 0u)
        << message;
    EXPECT_EQ(folder.Read("a.txt"), "T\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

std::optional<std::int32_t> CountOf(const std::optional<ChangedFile>& changed) {
    if (!changed) return std::nullopt;
    EXPECT_EQ(changed->lines.Count(), changed->count);
    return changed->count;
}

struct AppendCase {
    std::string before;
    std::int32_t lineLimit;
    std::optional<std::int32_t> count;  // nothing: full
    std::string after;
};

class AppendEntryTest : public LineFileTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendEntryTest, AppendsBelowTheLimitOnly) {
    const AppendCase& c = GetParam();
    folder.Write("a.txt", c.before);
    bool composed = false;
    const auto compose = [&] {
        composed = true;
        return "new"s;
    };
    EXPECT_EQ(CountOf(AppendEntry(files, Path("a.txt"), c.lineLimit, compose, Recorder("a.txt"))), c.count);
    EXPECT_EQ(folder.Read("a.txt"), c.after);
    EXPECT_EQ(composed, c.count.has_value());
    EXPECT_EQ(announced, c.count);
    if (c.count) {
        EXPECT_EQ(atAnnouncement, c.before);  // announced before the write
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    LineFile, AppendEntryTest,
    ::testing::Values(AppendCase{"T\r\n", 0, 2, "T\r\nnew\r\n"},
                      AppendCase{"T\r\na\r\n", 3, 3, "T\r\na\r\nnew\r\n"},                // room for one more
                      AppendCase{"T\r\na\r\nb\r\n", 3, std::nullopt, "T\r\na\r\nb\r\n"},  // full
                      AppendCase{"T\r\na\r\nb\r\nc\r\n", 3, std::nullopt, "T\r\na\r\nb\r\nc\r\n"},
                      AppendCase{"T\r\na\r\n", 2, std::nullopt, "T\r\na\r\n"},
                      AppendCase{"T\r\na\r\nb\r\n", 1, 4, "T\r\na\r\nb\r\nnew\r\n"},  // 1 and below: no limit
                      AppendCase{"T\r\na\r\nb\r\n", -5, 4, "T\r\na\r\nb\r\nnew\r\n"},
                      AppendCase{"T\na\rb", 0, 4, "T\r\na\r\nb\r\nnew\r\n"},        // line ends rewritten
                      AppendCase{"", 3, 1, "new\r\n"},                              // the entry becomes line 0
                      AppendCase{"T\r\n\0z\r\n"s, 0, 3, "T\r\n\0z\r\nnew\r\n"s}));  // nothing lost behind a zero

TEST_F(LineFileTest, LimitOfTheLeastValueIsAnIntegerOverflow) {
    folder.Write("a.txt", "T\r\n");
    bool composed = false;
    const auto compose = [&] {
        composed = true;
        return "new"s;
    };
    EXPECT_EQ(MessageOf([&] { AppendEntry(files, Path("a.txt"), -2147483647 - 1, compose, Recorder("a.txt")); }),
              messages::kIntegerOverflow);
    EXPECT_FALSE(composed);
    EXPECT_EQ(folder.Read("a.txt"), "T\r\n");
}

TEST_F(LineFileTest, AppendedLineEndsSplitTheEntryWhenReadAgain) {
    folder.Write("a.txt", "T\r\n");
    const std::optional<ChangedFile> changed = AppendEntry(
        files, Path("a.txt"), 0, [] { return "x\ry\nz"s; }, Recorder("a.txt"));
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->count, 2);
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nx\ry\nz\r\n");
    EXPECT_EQ(ReadLines(files, Path("a.txt")).Count(), 4);
    // The lines handed on are those a new read of the file gives.
    EXPECT_EQ(changed->lines.Count(), 4);
    EXPECT_EQ(changed->lines.Line(3), "z");
}

TEST_F(LineFileTest, AppendToAMissingFileIsTheOpenMessageAndCreatesNothing) {
    const std::string message = MessageOf([&] {
        AppendEntry(
            files, Path("a.txt"), 0, [] { return "x"s; }, Recorder("a.txt"));
    });
    EXPECT_EQ(message.rfind("Datei " + files.FullPath(Path("a.txt")) +
                                " kann nicht ge\xF6"
                                "ffnet werden. ",
                            0),
              0u)
        << message;
    EXPECT_FALSE(announced.has_value());
    EXPECT_TRUE(folder.Names().empty());
}

struct RemoveCase {
    std::string before;
    std::int32_t count;
    std::string after;
};

class RemoveLastEntryTest : public LineFileTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveLastEntryTest, RemovesTheLastEntryAndWritesBackInAnyCase) {
    const RemoveCase& c = GetParam();
    folder.Write("a.txt", c.before);
    const ChangedFile changed = RemoveLastEntry(files, Path("a.txt"), Recorder("a.txt"));
    EXPECT_EQ(changed.count, c.count);
    EXPECT_EQ(changed.lines.Text(), c.after);
    EXPECT_EQ(folder.Read("a.txt"), c.after);
    EXPECT_EQ(announced, c.count);
    EXPECT_EQ(atAnnouncement, c.before);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

INSTANTIATE_TEST_SUITE_P(LineFile, RemoveLastEntryTest,
                         ::testing::Values(RemoveCase{"T\r\na\r\nb\r\n", 2, "T\r\na\r\n"},
                                           RemoveCase{"T\r\na\r\n", 1, "T\r\n"},
                                           RemoveCase{"T\r\n", 1, "T\r\n"},  // the title line stays
                                           RemoveCase{"T", 1, "T\r\n"},      // and is written back
                                           RemoveCase{"", 0, ""}, RemoveCase{"T\na\nb\n", 2, "T\r\na\r\n"},
                                           RemoveCase{"T\r\na\0b\r\nc\0\r\nd"s, 3, "T\r\na\0b\r\nc\0\r\n"s}));

}  // namespace
}  // namespace mzb::linefile
