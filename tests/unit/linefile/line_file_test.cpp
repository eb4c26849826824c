// The line file operations on real files of the build's system.
#include "linefile/line_file.h"
#include "linefile/operations.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "support/alone.h"
#include "support/coming_back_file_system.h"
#include "support/error_of.h"
#include "support/scratch_folder.h"
#include "support/stepped_clock_file_system.h"
#include "support/test_settings.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace mzb::linefile {
namespace {

using namespace std::string_literals;
using testing::EnsureAndReadAlone;
using testing::ReadLinesAlone;
using testing::ScratchFolder;
using testing::WriteLinesAlone;

#ifdef _WIN32
// The system's own code for a missing file, so that the expected open message is built with the
// same error text as the real failure on either platform.
constexpr std::uint32_t kFileNotFound = ERROR_FILE_NOT_FOUND;
#else
constexpr std::uint32_t kFileNotFound = ENOENT;
#endif

// An operation that does not fail gives "(no error)" instead of an empty text, so that a failed
// comparison shows plainly that nothing was thrown.
std::string MessageOf(const std::function<void()>& operation) {
    const std::string message = testing::ErrorOf(operation);
    return message.empty() ? "(no error)" : message;
}

// The framework makes a new fixture object for each test, so every test starts with its own
// scratch folder, and one that changes `reading` or `settings` does not affect the next.
class LineFileTest : public ::testing::Test {
protected:
    std::string Path(std::string_view name) const { return folder.Path(name); }

    // An add of `text`, as one step makes it.
    Outcome Append(const std::string& name, std::int32_t lineLimit, std::string_view text = "new",
                   std::string_view mask = "") {
        // Each step gets a budget of its own, so that time waited in one add or remove is not
        // taken from the next.
        platform::WaitBudget budget(files);
        return AppendEntry(files, Path(name), lineLimit, NewEntry{text, mask, "Fr"}, reading, settings, budget);
    }
    Outcome Remove(const std::string& name) {
        platform::WaitBudget budget(files);
        return RemoveLastEntry(files, Path(name), budget);
    }

    platform::FileSystem& files = platform::SystemFileSystem();
    ScratchFolder folder;
    // The fixed reading behind every expected stamp and copy name: 08:05:07 on 5 January 2024.
    // Changing it means changing `kCopy` and the stamped entries as well.
    platform::LocalTime reading = testing::January5At(8, 5, 7);
    stamp::DateTimeSettings settings = testing::GermanSettings();
};

// The name of the archive copy that the fixture's reading and settings give. The time stands with
// dots, 08.05.07, where an entry has 08:05:07, as a Windows file name cannot hold a colon.
constexpr const char* kCopy = "a_bak_05.01.2024_08.05.07.txt";

TEST_F(LineFileTest, EnsureAndReadLinesCreatesExactlyTheTitleLine) {
    EnsureAndReadAlone(files, Path("a.txt"));
    EXPECT_EQ(folder.Read("a.txt"), "[Titelzeile]:\r\n");
    EXPECT_EQ(ReadLinesAlone(files, Path("a.txt")).Count(), 1);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(LineFileTest, EnsureAndReadLinesLeavesAnExistingFileAlone) {
    // Writing any of the last two back through a line list would change them, "x" to "x\r\n" for
    // one, so equal bytes show that nothing was rewritten. The empty file shows that a title line
    // is put only into a file that was missing.
    for (const std::string& bytes : {""s, "x"s, "T\nE\n"s}) {
        folder.Write("a.txt", bytes);
        EnsureAndReadAlone(files, Path("a.txt"));
        EXPECT_EQ(folder.Read("a.txt"), bytes);
    }
}

TEST_F(LineFileTest, EnsureAndReadLinesFailsWithTheCreateMessageForAFolderOrNoFolder) {
    folder.MakeFolder("folder.txt");
    // The first name is taken by a folder, the second lies in a folder that does not exist.
    for (const std::string& name : {"folder.txt"s, "Data/a.txt"s}) {
        const std::string message = MessageOf([&] { EnsureAndReadAlone(files, Path(name)); });
        // Searching backwards from position 0 can match only at the start, so this compares the
        // beginning of the message. The system's reason behind it differs between platforms and is
        // left open.
        EXPECT_EQ(message.rfind("Datei \"" + files.FullPath(Path(name)) + "\" kann nicht erstellt werden. ", 0), 0u)
            << message;
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"folder.txt"});  // no "Data" made, nothing left over
}

TEST_F(LineFileTest, ReadLinesOfAMissingFileIsTheOpenMessage) {
    EXPECT_EQ(MessageOf([&] { ReadLinesAlone(files, Path("missing.txt")); }),
              messages::CannotOpen(files.FullPath(Path("missing.txt")),
                                   files.ErrorText(platform::Status::Failure(kFileNotFound)))
                  .what());
    EXPECT_FALSE(folder.Exists("missing.txt"));
}

TEST_F(LineFileTest, WriteLinesReplacesTheWholeContent) {
    // The old content is longer than the new one, so bytes left standing behind the new end would
    // show.
    folder.Write("a.txt", "a much longer old content\nthan the new one\n");
    // The suffix `s` keeps the text whole, as a plain literal would end at the zero byte. The last
    // line has no line end here and gets its CR LF when written.
    WriteLinesAlone(files, Path("a.txt"), LineList::Parse("T\nx\0y"s));
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nx\0y\r\n"s);
    // A list without lines is written as a file of zero bytes, which still exists.
    WriteLinesAlone(files, Path("a.txt"), LineList());
    EXPECT_EQ(folder.Read("a.txt"), "");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(LineFileTest, WriteLinesRefusesAReadOnlyFile) {
    folder.Write("a.txt", "T\r\n");
    // On POSIX systems moving a file over another needs rights to the folder only, so the file's
    // own write protection would not stop such a move by itself.
    folder.MakeReadOnly("a.txt");
    const std::string message = MessageOf([&] { WriteLinesAlone(files, Path("a.txt"), LineList::Parse("new\r\n"s)); });
    EXPECT_EQ(message.rfind("Datei \"" + files.FullPath(Path("a.txt")) + "\" kann nicht erstellt werden. ", 0), 0u)
        << message;
    EXPECT_EQ(folder.Read("a.txt"), "T\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

// One add of "new" to a file holding `before`. `count` and `after` describe the file afterwards,
// and `count` includes the title line.
struct AppendCase {
    std::string before;
    std::int32_t lineLimit;
    std::int32_t count;
    std::string after;
    std::optional<std::string> copy;  // the archive copy of a file that was full
};

class AppendEntryTest : public LineFileTest, public ::testing::WithParamInterface<AppendCase> {};

// A full file is copied and cut in the same operation: the new entry goes
// into the cut file.
TEST_P(AppendEntryTest, AppendsAndArchivesAFullFileFirst) {
    const AppendCase& c = GetParam();
    folder.Write("a.txt", c.before);
    const Outcome outcome = Append("a.txt", c.lineLimit);
    EXPECT_EQ(outcome.lines.Count(), c.count);
    EXPECT_EQ(outcome.lines.Text(), c.after);
    EXPECT_EQ(outcome.archived, c.copy.has_value());
    EXPECT_EQ(folder.Read("a.txt"), c.after);
    if (c.copy) {
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.txt", kCopy}));
        EXPECT_EQ(folder.Read(kCopy), *c.copy);
    } else {
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
    }
}

// The limit counts the title line too. With limit 3, "T", "a" still has room and grows to three
// lines; "T", "a", "b" is full, so all three go to the copy, the file is cut to "T" and "new"
// makes it two. The limits 1, 0 and -5 archive nothing. A copy is in the written form as well:
// "Liste\na\rb" is archived with CR LF after each line.
INSTANTIATE_TEST_SUITE_P(
    LineFile, AppendEntryTest,
    ::testing::Values(AppendCase{"T\r\n", 0, 2, "T\r\nnew\r\n", std::nullopt},
                      AppendCase{"T\r\na\r\n", 3, 3, "T\r\na\r\nnew\r\n", std::nullopt},        // room for one more
                      AppendCase{"T\r\na\r\nb\r\n", 3, 2, "T\r\nnew\r\n", "T\r\na\r\nb\r\n"s},  // full
                      AppendCase{"T\r\na\r\nb\r\nc\r\n", 3, 2, "T\r\nnew\r\n", "T\r\na\r\nb\r\nc\r\n"s},
                      AppendCase{"T\r\na\r\n", 2, 2, "T\r\nnew\r\n", "T\r\na\r\n"s},
                      AppendCase{"Liste\na\rb", 2, 2, "Liste\r\nnew\r\n", "Liste\r\na\r\nb\r\n"s},  // title kept
                      AppendCase{"T\r\na\r\nb\r\n", 1, 4, "T\r\na\r\nb\r\nnew\r\n", std::nullopt},  // no limit
                      AppendCase{"T\r\na\r\nb\r\n", -5, 4, "T\r\na\r\nb\r\nnew\r\n", std::nullopt},
                      AppendCase{"T\na\rb", 0, 4, "T\r\na\r\nb\r\nnew\r\n", std::nullopt},  // line ends rewritten
                      AppendCase{"", 3, 1, "new\r\n", std::nullopt},                        // the entry becomes line 0
                      AppendCase{"T\r\n\0z\r\n"s, 0, 3, "T\r\n\0z\r\nnew\r\n"s,
                                 std::nullopt}));  // nothing lost behind a zero

// A reading whose date cannot be written (month 13 has no name) fails where
// the entry is composed, before anything is written: a full file is not
// archived either.
TEST_F(LineFileTest, AnEntryThatCannotBeComposedWritesNothing) {
    settings.shortDatePattern = "d. mmmm yyyy";
    reading.month = 13;
    folder.Write("a.txt", "T\r\na\r\n");
    // The file has two lines, so limit 2 finds it full and limit 3 leaves room: both ways through
    // the add must fail before they write.
    for (const std::int32_t lineLimit : {2, 3}) {
        EXPECT_EQ(MessageOf([&] { Append("a.txt", lineLimit, "new", "0500").lines.Count(); }), messages::kRangeError);
        EXPECT_EQ(folder.Read("a.txt"), "T\r\na\r\n");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
    }
}

TEST_F(LineFileTest, AnAddComposesTheStampedEntry) {
    folder.Write("a.txt", "T\r\n");
    // The two masks give differently built entries: the first puts weekday, date and time before
    // the text, the second puts the text first and leaves out the time.
    EXPECT_EQ(Append("a.txt", 0, "Pumpe an", "5550").lines.Count(), 2);
    EXPECT_EQ(Append("a.txt", 0, "Pumpe aus", "5505").lines.Count(), 3);
    EXPECT_EQ(folder.Read("a.txt"), "T\r\n Fr  05.01.2024  08:05:07 Pumpe an\r\nPumpe aus  Fr  05.01.2024 \r\n");
}

TEST_F(LineFileTest, LimitOfTheLeastValueIsAnIntegerOverflow) {
    folder.Write("a.txt", "T\r\n");
    // The least 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // literal. Other negative limits, such as -5 above, simply mean no limit; this one fails and
    // leaves the file as it was.
    EXPECT_EQ(MessageOf([&] { Append("a.txt", -2147483647 - 1).lines.Count(); }), messages::kIntegerOverflow);
    EXPECT_EQ(folder.Read("a.txt"), "T\r\n");
}

TEST_F(LineFileTest, AppendedLineEndsSplitTheEntryWhenReadAgain) {
    folder.Write("a.txt", "T\r\n");
    // The entry's own CR and LF are written unchanged, and only its end gets CR LF. A reader then
    // sees "T", "x", "y" and "z", so the single add raises the count from 1 to 4.
    const Outcome outcome = Append("a.txt", 0, "x\ry\nz");
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nx\ry\nz\r\n");
    EXPECT_EQ(ReadLinesAlone(files, Path("a.txt")).Count(), 4);
    // The lines handed on are those a new read of the file gives.
    EXPECT_EQ(outcome.lines.Count(), 4);
    EXPECT_EQ(outcome.lines.Line(3), "z");
}

TEST_F(LineFileTest, AppendToAMissingFileIsTheOpenMessageAndCreatesNothing) {
    const std::string message = MessageOf([&] { Append("a.txt", 0, "x").lines.Count(); });
    // The literal is split after \xF6 because a hex escape takes in every hex digit that follows,
    // and the two letters "ff" would become part of it.
    EXPECT_EQ(message.rfind("Datei " + files.FullPath(Path("a.txt")) +
                                " kann nicht ge\xF6"
                                "ffnet werden. ",
                            0),
              0u)
        << message;
    EXPECT_TRUE(folder.Names().empty());
}

#ifndef _WIN32
TEST_F(LineFileTest, ARewriteKeepsThePermissionBits) {
    folder.Write("a.txt", "T\r\n");
    // Owner read and write with group read only is unlike the bits a new file usually gets, so a
    // rewrite that moves a new file into place without carrying the bits over would show.
    std::filesystem::permissions(Path("a.txt"), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_write |
                                                    std::filesystem::perms::group_read);
    WriteLinesAlone(files, Path("a.txt"), LineList::Parse("T\r\nnew\r\n"s));
    EXPECT_EQ(std::filesystem::status(Path("a.txt")).permissions(), std::filesystem::perms::owner_read |
                                                                        std::filesystem::perms::owner_write |
                                                                        std::filesystem::perms::group_read);
}

// A fifo opens like a file but would block a read until someone writes it.
TEST_F(LineFileTest, ANonDiskFileIsRefusedWithoutWaitingForIt) {
    // No one opens the writing end, so an operation that waited for the fifo would hang this test
    // rather than fail it.
    ASSERT_EQ(::mkfifo(Path("fifo.txt").c_str(), 0600), 0);
    const std::string message = MessageOf([&] { ReadLinesAlone(files, Path("fifo.txt")); });
    EXPECT_EQ(message.rfind("Datei " + files.FullPath(Path("fifo.txt")) +
                                " kann nicht ge\xF6"
                                "ffnet werden. ",
                            0),
              0u)
        << message;
}
#endif

// What a crash left in the line file's temporary file does not matter: the
// next write empties it and moves it into place.
TEST_F(LineFileTest, TheNextWriteTakesOverATemporaryFileLeftByACrash) {
    folder.Write("a.txt", "T\r\nold\r\n");
    // The leftover is longer than the 13 bytes the line file ends up with, so if it were not
    // emptied first, its tail could show behind "new". The check of the names shows that it is
    // gone afterwards.
    folder.Write("~a.txt.tmp", "half of a longer content that was being writ");
    EXPECT_EQ(Append("a.txt", 0).lines.Count(), 3);
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nold\r\nnew\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

// A leftover whose removal the system accepts but does not carry out is
// waited out within the step's budget; then the create message names it,
// so that a person sees what to remove; the line file is as it was.
TEST_F(LineFileTest, ALeftoverThatStaysAfterItsRemovalIsNamedWithinTheBudget) {
    folder.Write("a.txt", "T\r\nold\r\n");
    folder.Write("~a.txt.tmp", "left");
    testing::ComingBackFileSystem comingBack(files, testing::ComingBack::RemovalAcceptedButNotCarriedOut);
    // The clock is wrapped around the file system that keeps the leftover, and both the budget and
    // the add use this outer layer. `Slept` can therefore tell how long the add waited.
    testing::SteppedClockFileSystem clocked(comingBack);
    platform::WaitBudget budget(clocked);
    const std::string message = MessageOf([&] {
        const Outcome added =
            AppendEntry(clocked, Path("a.txt"), 0, NewEntry{"new", "", "Fr"}, reading, settings, budget);
        // Reached only if the add returns instead of throwing.
        ADD_FAILURE() << "added: " << added.entries;
    });
    // The path in the message is that of the temporary file, not of the line file the caller
    // named.
    EXPECT_EQ(
        message,
        messages::CannotCreate(files.FullPath(Path("~a.txt.tmp")), files.ErrorText(platform::NameTaken())).what());
    EXPECT_LE(clocked.Slept(), platform::kWaitBoundMilliseconds);
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nold\r\n");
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
    const Outcome outcome = Remove("a.txt");
    EXPECT_EQ(outcome.lines.Count(), c.count);
    EXPECT_EQ(outcome.lines.Text(), c.after);
    EXPECT_FALSE(outcome.archived);
    EXPECT_EQ(folder.Read("a.txt"), c.after);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

// "T" becomes "T\r\n" although no entry is removed, which shows the write back. An empty file
// stays at zero lines and zero bytes. In the last case "d" counts as a line without a line end and
// is the one removed, while the zero bytes in the other lines stay.
INSTANTIATE_TEST_SUITE_P(LineFile, RemoveLastEntryTest,
                         ::testing::Values(RemoveCase{"T\r\na\r\nb\r\n", 2, "T\r\na\r\n"},
                                           RemoveCase{"T\r\na\r\n", 1, "T\r\n"},
                                           RemoveCase{"T\r\n", 1, "T\r\n"},  // the title line stays
                                           RemoveCase{"T", 1, "T\r\n"},      // and is written back
                                           RemoveCase{"", 0, ""}, RemoveCase{"T\na\nb\n", 2, "T\r\na\r\n"},
                                           RemoveCase{"T\r\na\0b\r\nc\0\r\nd"s, 3, "T\r\na\0b\r\nc\0\r\n"s}));

}  // namespace
}  // namespace mzb::linefile
