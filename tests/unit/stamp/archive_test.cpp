// ArchiveAndClear on the system's file system, in a scratch folder that
// stands in for drive D:.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/layout.h"
#include "linefile/archive.h"
#include "platform/mapped_file_system.h"
#include "platform/scratch_folder.h"
#include "test_settings.h"

namespace mzb::linefile {
namespace {

// The system's file system with "D:\" mapped to a scratch folder. A create
// can be made to fail from its Nth call on.
class DriveFileSystem final : public testing::MappedFileSystem {
public:
    explicit DriveFileSystem(const testing::ScratchFolder& folder) : MappedFileSystem(folder, "D:\\") {}

    // Creates are counted from 1 over the life of the object, and 0, the default, lets them all
    // through. An archive run creates the copy first and the shortened line file second, so 1
    // fails the copy and 2 fails only the cut.
    void FailCreatesFrom(int call) { failingCreate_ = call; }

    platform::NewFile CreateFileBeside(const std::string& target) override {
        ++creates_;
        // The call is counted before it is compared: with FailCreatesFrom(2) the first call has
        // creates_ at 1 and passes, the second fails, and so do those after it.
        if (failingCreate_ > 0 && creates_ >= failingCreate_) return {platform::Status::Failure(kAccessDenied), {}, {}};
        return MappedFileSystem::CreateFileBeside(target);
    }

private:
    static constexpr std::uint32_t kAccessDenied = 5;  // EIO, ERROR_ACCESS_DENIED: a text on either system

    int creates_ = 0;
    int failingCreate_ = 0;
};

// Gives the readings in turn, the last one from then on.
class SteppingClock final : public platform::Clock {
public:
    // Needs at least one reading: on an empty list size() - 1 wraps around and Now reads outside
    // the vector.
    explicit SteppingClock(std::vector<platform::LocalTime> readings) : readings_(std::move(readings)) {}
    platform::LocalTime Now() const override {
        const platform::LocalTime reading = readings_[next_ < readings_.size() ? next_ : readings_.size() - 1];
        // Counts on past the last reading, so Readings() gives the number of calls and not the
        // number of readings used up.
        ++next_;
        return reading;
    }
    std::size_t Readings() const { return next_; }

private:
    std::vector<platform::LocalTime> readings_;
    mutable std::size_t next_ = 0;
};

// Differs from the 0 that a successful run stores, so a test that still finds 7 knows that the
// output was not written.
constexpr Extended kEarlierCount = 7.0L;

class ArchiveAndClearTest : public ::testing::Test {
protected:
    ArchiveAndClearTest() {
        outputs_.Set(layout::kLineCountOut, kEarlierCount);
        user_.Set(layout::kInstanceNo, 3.0L);
        SetPathText("D:\\a.txt");
    }

    void SetPathText(std::string text) {
        pathText_ = std::move(text);
        // Taken anew after each change of the text, since assigning a string may move its
        // characters and leave the old pointer dangling.
        slotPointers_[layout::kFilePathIn] = pathText_.data();
    }

    void Archive() {
        // Put together for each run from the members as they are now, so a test may replace clock_
        // or settings_ up to its call of Archive.
        const Services services{files_, clock_, settings_};
        ArchiveAndClear(services, TextSlots(slotPointers_.data()), user_, outputs_);
    }

    // Gives the message of the Error thrown, or "" when the run succeeds; no expected message
    // starts at 0 in "", so a missing error fails the test. An exception of another type is passed
    // on to the test framework.
    std::string ArchiveError() {
        try {
            Archive();
        } catch (const Error& error) {
            return error.what();
        }
        return "";
    }

    Extended LineCountShown() const { return outputs_.Get(layout::kLineCountOut); }

    testing::ScratchFolder folder_;
    DriveFileSystem files_{folder_};
    SteppingClock clock_{{testing::January5At(8, 5, 7)}};
    DateTimeSettings settings_ = testing::GermanSettings();

private:
    // The two blocks of memory come before the ValueArrays that point into them, because members
    // are initialised in the order of declaration. They must not be resized afterwards.
    std::vector<unsigned char> outputMemory_ = std::vector<unsigned char>(7 * kExtendedSize, 0);
    std::vector<unsigned char> userMemory_ = std::vector<unsigned char>(101 * kExtendedSize, 0);
    ValueArray outputs_{outputMemory_.data()};
    ValueArray user_{userMemory_.data()};
    std::string pathText_;
    std::vector<char*> slotPointers_ = std::vector<char*>(TextSlots::kSlotCount, nullptr);
};

// The copy of a.txt for the fixture's reading of 5 January 2024, 08:05:07. The time is written
// with points because Windows allows no colon in a file name.
const char kArchive[] = "a_bak_05.01.2024_08.05.07.txt";

TEST_F(ArchiveAndClearTest, CopiesTheFileAndCutsItToTheTitleLine) {
    folder_.Write("a.txt", "[Titelzeile]:\r\n Fr erste\r\nzweite\r\n");
    Archive();
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.txt", kArchive}));
    EXPECT_EQ(folder_.Read(kArchive), "[Titelzeile]:\r\n Fr erste\r\nzweite\r\n");
    EXPECT_EQ(folder_.Read("a.txt"), "[Titelzeile]:\r\n");
    EXPECT_EQ(LineCountShown(), 0.0L);
}

// A lone LF and a lone CR each end a line, and the last line gets the ending it lacks: the text is
// read as "Meine Liste", "x" and "y".
TEST_F(ArchiveAndClearTest, KeepsAHandEditedTitleAndWritesCrLf) {
    folder_.Write("a.txt", "Meine Liste\nx\ry");
    Archive();
    EXPECT_EQ(folder_.Read(kArchive), "Meine Liste\r\nx\r\ny\r\n");
    EXPECT_EQ(folder_.Read("a.txt"), "Meine Liste\r\n");
}

TEST_F(ArchiveAndClearTest, LeavesAFileOfOneLineOrNoneAlone) {
    // Both rounds share the folder, so a copy made in the first would also show up in the second.
    // The count stays at 7: a run with nothing to archive does not set it to 0.
    for (const char* content : {"[Titelzeile]:\n", ""}) {
        folder_.Write("a.txt", content);
        Archive();
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.txt"});
        EXPECT_EQ(folder_.Read("a.txt"), content);  // not even rewritten with CR LF
        EXPECT_EQ(LineCountShown(), kEarlierCount);
    }
}

// The clock has a single reading and repeats it, so the three runs want the same name; the second
// and third move on to _2 and _3.
TEST_F(ArchiveAndClearTest, NeverReplacesACopyOfTheSameSecond) {
    folder_.Write("a.txt", "T\r\none\r\n");
    Archive();
    folder_.Write("a.txt", "T\r\ntwo\r\n");
    Archive();
    folder_.Write("a.txt", "T\r\nthree\r\n");
    Archive();
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.txt", kArchive, "a_bak_05.01.2024_08.05.07_2.txt",
                                                         "a_bak_05.01.2024_08.05.07_3.txt"}));
    EXPECT_EQ(folder_.Read(kArchive), "T\r\none\r\n");
    EXPECT_EQ(folder_.Read("a_bak_05.01.2024_08.05.07_2.txt"), "T\r\ntwo\r\n");
    EXPECT_EQ(folder_.Read("a_bak_05.01.2024_08.05.07_3.txt"), "T\r\nthree\r\n");
}

// Reading the clock once for the date and again for the time could give 07.01.2024_00.00.00,
// almost a day too early. The 999 milliseconds are dropped, not rounded up to the next second.
TEST_F(ArchiveAndClearTest, NamesTheCopyFromOneClockReading) {
    // The clock passes midnight while the file is archived.
    clock_ =
        SteppingClock({testing::Reading(2024, 1, 7, 0, 23, 59, 59, 999), testing::Reading(2024, 1, 8, 1, 0, 0, 0)});
    folder_.Write("a.txt", "T\r\nx\r\n");
    Archive();
    EXPECT_EQ(clock_.Readings(), 1u);
    EXPECT_TRUE(folder_.Exists("a_bak_07.01.2024_23.59.59.txt"));
}

// A slash would split the name into folders, so the date is written 1.5.2024; the hour stays 21
// although the settings count to twelve.
TEST_F(ArchiveAndClearTest, WritesACopyUnderTwelveHourSettingsWithSlashes) {
    settings_ = testing::UsSettings();
    clock_ = SteppingClock({testing::January5At(21, 5, 9)});
    folder_.Write("a.txt", "T\r\nx\r\n");
    Archive();
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.txt", "a_bak_1.5.2024_21.05.09.txt"}));
    EXPECT_EQ(folder_.Read("a.txt"), "T\r\n");
}

// The copy goes into the folder of the line file and ends in .txt, not in .dat, which is why
// kArchive fits here too.
TEST_F(ArchiveAndClearTest, PutsTheCopyBesideAFileOfAnyExtension) {
    folder_.MakeFolder("Listen");
    SetPathText("D:\\Listen\\a.dat");
    folder_.Write("Listen/a.dat", "T\r\nx\r\n");
    Archive();
    EXPECT_EQ(folder_.Read(std::string("Listen/") + kArchive), "T\r\nx\r\n");
    EXPECT_EQ(folder_.Read("Listen/a.dat"), "T\r\n");
}

TEST_F(ArchiveAndClearTest, FailsOnAMissingFileAndWritesNothing) {
    const std::string error = ArchiveError();
    // rfind from position 0 asks whether the message starts with this text; the system's own words
    // follow it. The literal is split after \xF6 because the escape would otherwise take in the
    // two letters f as further hex digits.
    EXPECT_EQ(error.rfind("Datei D:\\a.txt kann nicht ge\xF6"
                          "ffnet werden. ",
                          0),
              0u)
        << error;
    EXPECT_TRUE(folder_.Names().empty());
    EXPECT_EQ(LineCountShown(), kEarlierCount);
}

TEST_F(ArchiveAndClearTest, LeavesTheFileWhenTheCopyCannotBeWritten) {
    folder_.Write("a.txt", "T\r\nx\r\n");
    files_.FailCreatesFrom(1);
    const std::string error = ArchiveError();
    EXPECT_EQ(error.rfind(std::string("Datei \"D:\\") + kArchive + "\" kann nicht erstellt werden. ", 0), 0u) << error;
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(folder_.Read("a.txt"), "T\r\nx\r\n");
    EXPECT_EQ(LineCountShown(), kEarlierCount);
}

TEST_F(ArchiveAndClearTest, KeepsTheCopyWhenTheCutFails) {
    folder_.Write("a.txt", "T\r\nx\r\n");
    files_.FailCreatesFrom(2);
    const std::string error = ArchiveError();
    EXPECT_EQ(error.rfind("Datei \"D:\\a.txt\" kann nicht erstellt werden. ", 0), 0u) << error;
    EXPECT_EQ(folder_.Read(kArchive), "T\r\nx\r\n");
    EXPECT_EQ(folder_.Read("a.txt"), "T\r\nx\r\n");
    // The count is 0 although the cut failed, while a failed copy leaves it at 7: it is set once
    // the copy is written and before the line file is replaced.
    EXPECT_EQ(LineCountShown(), 0.0L);
}

}  // namespace
}  // namespace mzb::linefile
