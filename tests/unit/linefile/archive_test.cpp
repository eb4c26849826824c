// Archive copies on the system's file system, in a scratch folder that
// stands in for drive D:.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/messages.h"
#include "linefile/archive.h"
#include "linefile/operations.h"
#include "support/error_of.h"
#include "support/failing_system.h"
#include "support/mapped_system.h"
#include "support/scratch_folder.h"
#include "support/test_settings.h"

namespace mzb::linefile {
namespace {

// Gives the readings in turn, the last one from then on.
class SteppingClock final : public platform::Clock {
public:
    explicit SteppingClock(std::vector<platform::LocalTime> readings) : readings_(std::move(readings)) {}
    platform::LocalTime Now() const override {
        const platform::LocalTime reading = readings_[next_ < readings_.size() ? next_ : readings_.size() - 1];
        ++next_;
        return reading;
    }
    std::size_t Readings() const { return next_; }

private:
    std::vector<platform::LocalTime> readings_;
    mutable std::size_t next_ = 0;
};

using platform::System;
using testing::Call;
using testing::FailingSystem;

// An archive as the step makes it, on "D:\" mapped to a scratch folder, whose
// calls can be made to fail.
class ArchiveTest : public ::testing::Test {
protected:
    Outcome Archive() {
        platform::WaitBudget budget(files_);
        return ArchiveAndClear(files_, path_, clock_.Now(), settings_, budget);
    }

    std::string ArchiveError() {
        return testing::ErrorOf([&] { Archive().lines.Count(); });
    }

    testing::ScratchFolder folder_;
    FailingSystem failing_;
    testing::MappedSystem files_{failing_, folder_.Root(), "D:\\"};
    SteppingClock clock_{{testing::January5At(8, 5, 7)}};
    stamp::DateTimeSettings settings_ = testing::GermanSettings();
    std::string path_ = "D:\\a.txt";
};

const char kArchive[] = "a_bak_05.01.2024_08.05.07.txt";

TEST_F(ArchiveTest, CopiesTheFileAndCutsItToTheTitleLine) {
    folder_.Write("a.txt", "[Titelzeile]:\r\n Fr erste\r\nzweite\r\n");
    const Outcome outcome = Archive();
    EXPECT_TRUE(outcome.archived);
    EXPECT_EQ(outcome.lines.Text(), "[Titelzeile]:\r\n");
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.txt", kArchive}));
    EXPECT_EQ(folder_.Read(kArchive), "[Titelzeile]:\r\n Fr erste\r\nzweite\r\n");
    EXPECT_EQ(folder_.Read("a.txt"), "[Titelzeile]:\r\n");
}

TEST_F(ArchiveTest, KeepsAHandEditedTitleAndWritesCrLf) {
    folder_.Write("a.txt", "Meine Liste\nx\ry");
    EXPECT_TRUE(Archive().archived);
    EXPECT_EQ(folder_.Read(kArchive), "Meine Liste\r\nx\r\ny\r\n");
    EXPECT_EQ(folder_.Read("a.txt"), "Meine Liste\r\n");
}

TEST_F(ArchiveTest, LeavesAFileOfOneLineOrNoneAlone) {
    for (const char* content : {"[Titelzeile]:\n", ""}) {
        folder_.Write("a.txt", content);
        EXPECT_FALSE(Archive().archived);
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.txt"});
        EXPECT_EQ(folder_.Read("a.txt"), content);  // not even rewritten with CR LF
    }
}

TEST_F(ArchiveTest, NeverReplacesACopyOfTheSameSecond) {
    folder_.Write("a.txt", "T\r\none\r\n");
    EXPECT_TRUE(Archive().archived);
    folder_.Write("a.txt", "T\r\ntwo\r\n");
    EXPECT_TRUE(Archive().archived);
    folder_.Write("a.txt", "T\r\nthree\r\n");
    EXPECT_TRUE(Archive().archived);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.txt", kArchive, "a_bak_05.01.2024_08.05.07_2.txt",
                                                         "a_bak_05.01.2024_08.05.07_3.txt"}));
    EXPECT_EQ(folder_.Read(kArchive), "T\r\none\r\n");
    EXPECT_EQ(folder_.Read("a_bak_05.01.2024_08.05.07_2.txt"), "T\r\ntwo\r\n");
    EXPECT_EQ(folder_.Read("a_bak_05.01.2024_08.05.07_3.txt"), "T\r\nthree\r\n");
}

TEST_F(ArchiveTest, NamesTheCopyFromOneClockReading) {
    // The clock passes midnight while the file is archived.
    clock_ =
        SteppingClock({testing::Reading(2024, 1, 7, 0, 23, 59, 59, 999), testing::Reading(2024, 1, 8, 1, 0, 0, 0)});
    folder_.Write("a.txt", "T\r\nx\r\n");
    EXPECT_TRUE(Archive().archived);
    EXPECT_EQ(clock_.Readings(), 1u);
    EXPECT_TRUE(folder_.Exists("a_bak_07.01.2024_23.59.59.txt"));
}

TEST_F(ArchiveTest, WritesACopyUnderTwelveHourSettingsWithSlashes) {
    settings_ = testing::UsSettings();
    clock_ = SteppingClock({testing::January5At(21, 5, 9)});
    folder_.Write("a.txt", "T\r\nx\r\n");
    EXPECT_TRUE(Archive().archived);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.txt", "a_bak_1.5.2024_21.05.09.txt"}));
    EXPECT_EQ(folder_.Read("a.txt"), "T\r\n");
}

TEST_F(ArchiveTest, PutsTheCopyBesideAFileOfAnyExtension) {
    folder_.MakeFolder("Listen");
    path_ = "D:\\Listen\\a.dat";
    folder_.Write("Listen/a.dat", "T\r\nx\r\n");
    EXPECT_TRUE(Archive().archived);
    EXPECT_EQ(folder_.Read(std::string("Listen/") + kArchive), "T\r\nx\r\n");
    EXPECT_EQ(folder_.Read("Listen/a.dat"), "T\r\n");
}

TEST_F(ArchiveTest, FailsOnAMissingFileAndWritesNothing) {
    const std::string error = ArchiveError();
    EXPECT_EQ(error.rfind("Datei D:\\a.txt kann nicht ge\xF6"
                          "ffnet werden. ",
                          0),
              0u)
        << error;
    EXPECT_TRUE(folder_.Names().empty());
}

// A process killed in the instant after it made a copy's file leaves it
// empty; a copy holds its title line at least, so the next archive takes the
// name again. A copy of any content keeps its name.
TEST_F(ArchiveTest, TakesTheNameOfAnEmptyCopyLeftByACrash) {
    folder_.Write(kArchive, "");
    folder_.Write("a_bak_05.01.2024_08.05.07_2.txt", "T\r\n");
    folder_.Write("a.txt", "T\r\nx\r\n");
    EXPECT_TRUE(Archive().archived);
    EXPECT_EQ(folder_.Read(kArchive), "T\r\nx\r\n");
    EXPECT_EQ(folder_.Read("a_bak_05.01.2024_08.05.07_2.txt"), "T\r\n");
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.txt", kArchive, "a_bak_05.01.2024_08.05.07_2.txt"}));
}

// Names that are all taken, as a file system may claim of every name, end
// the search with the create message of the last one tried.
TEST_F(ArchiveTest, EndsTheSearchWhenEveryNameIsTaken) {
    folder_.Write("a.txt", "T\r\nx\r\n");
    failing_.Plan({Call<&System::CreateNew>, 2, FailingSystem::kForever,
                   platform::NameTaken().WithKind(platform::FailureKind::AlreadyExists)});
    const std::string error = ArchiveError();
    EXPECT_EQ(error.rfind("Datei \"D:\\a_bak_05.01.2024_08.05.07_1000.txt\" kann nicht erstellt werden. ", 0), 0u)
        << error;
    EXPECT_EQ(folder_.Read("a.txt"), "T\r\nx\r\n");
}

// The first new file is the hold, the second the copy.
TEST_F(ArchiveTest, LeavesTheFileWhenTheCopyCannotBeWritten) {
    folder_.Write("a.txt", "T\r\nx\r\n");
    failing_.Plan({Call<&System::CreateNew>, 2});
    const std::string error = ArchiveError();
    EXPECT_EQ(error.rfind(std::string("Datei \"D:\\") + kArchive + "\" kann nicht erstellt werden. ", 0), 0u) << error;
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(folder_.Read("a.txt"), "T\r\nx\r\n");
}

// A copy without the cut would be made again by the next try: the copy of
// a failed archive is removed, and the retry leaves exactly one. The cut is
// made in place, or by a replace where the file cannot be opened so.
TEST_F(ArchiveTest, RemovesTheCopyWhenTheCutFails) {
    struct Case {
        const char* name;
        std::vector<FailingSystem::Fault> faults;
        std::string message;
    };
    const Case cases[] = {
        {"in place", {{Call<&System::CutAt>}}, std::string(messages::kStreamWriteError)},
        {"by a replace",
         {{Call<&System::OpenInPlace>, 1, FailingSystem::kForever}, {Call<&System::MoveOver>}},
         "Datei \"D:\\a.txt\" kann nicht erstellt werden. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.Write("a.txt", "T\r\nx\r\n");
        failing_.Clear();
        for (const FailingSystem::Fault& fault : c.faults) failing_.Also(fault);
        const std::string error = ArchiveError();
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.txt"});
        EXPECT_EQ(folder_.Read("a.txt"), "T\r\nx\r\n");

        EXPECT_TRUE(Archive().archived);
        EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.txt", kArchive}));
        EXPECT_EQ(folder_.Read(kArchive), "T\r\nx\r\n");
        EXPECT_EQ(folder_.Read("a.txt"), "T\r\n");
        std::filesystem::remove(folder_.Path(kArchive));
    }
}

}  // namespace
}  // namespace mzb::linefile
