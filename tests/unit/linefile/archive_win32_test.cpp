// Archive copies on Win32 as the DLL makes them: the system's file system,
// clock and regional settings, on a real absolute path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linefile/operations.h"
#include "platform/regional_settings.h"
#include "support/scratch_folder.h"
#include "support/test_settings.h"

namespace mzb::linefile {
namespace {

// Gives the same reading every time, so that two archives fall in the same second and the second
// one needs a numbered name.
class FixedClock final : public platform::Clock {
public:
    explicit FixedClock(platform::LocalTime reading) : reading_(reading) {}
    platform::LocalTime Now() const override { return reading_; }

private:
    platform::LocalTime reading_;
};

class Win32ArchiveTest : public ::testing::Test {
protected:
    // As the step archives; the number of entries it then shows.
    void Archive(const platform::Clock& clock, const stamp::DateTimeSettings& settings) {
        platform::System& files = platform::OperatingSystem();
        platform::WaitBudget budget(files);
        const Outcome outcome = ArchiveAndClear(files, path_, clock.Now(), settings, budget);
        // Without a copy the count keeps its earlier value.
        if (outcome.archived) countShown_ = outcome.lines.EntryCount();
    }

    testing::ScratchFolder folder_;
    // Needs folder_ to be declared before it, as members are initialized in the order of their
    // declaration.
    std::string path_ = folder_.Path("Liste.txt");  // C:\...\Liste.txt: absolute
    // Starts at 1, so a 0 can only come from an archive that was made.
    std::int32_t countShown_ = 1;
};

TEST_F(Win32ArchiveTest, WritesTheCopyAndCutsTheFile) {
    folder_.Write("Liste.txt", "[Titelzeile]:\r\n Fr eins\r\n");
    const FixedClock clock(testing::January5At(21, 5, 9));
    Archive(clock, testing::UsSettings());
    // Were this call to make a copy, it would take the name ending in _2 and the list of names
    // below would not match.
    Archive(clock, testing::UsSettings());  // only the title line left: nothing to do
    folder_.Write("Liste.txt", "[Titelzeile]:\r\n Fr zwei\r\n");
    Archive(clock, testing::UsSettings());

    // The US date 1/5/2024 appears with dots in the name, and the second copy of 21:05:09 gets _2
    // before its extension.
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Liste.txt", "Liste_bak_1.5.2024_21.05.09.txt",
                                                         "Liste_bak_1.5.2024_21.05.09_2.txt"}));
    EXPECT_EQ(folder_.Read("Liste_bak_1.5.2024_21.05.09.txt"), "[Titelzeile]:\r\n Fr eins\r\n");
    EXPECT_EQ(folder_.Read("Liste_bak_1.5.2024_21.05.09_2.txt"), "[Titelzeile]:\r\n Fr zwei\r\n");
    EXPECT_EQ(folder_.Read("Liste.txt"), "[Titelzeile]:\r\n");
    // The title line that stays in the file is not counted as an entry.
    EXPECT_EQ(countShown_, 0);
}

TEST_F(Win32ArchiveTest, WorksWithTheSystemClockAndSettings) {
    folder_.Write("Liste.txt", "T\r\nx\r\n");
    Archive(platform::SystemClock(), stamp::LoadDateTimeSettings(platform::SystemRegionalSettings()));
    const std::vector<std::string> names = folder_.Names();
    // Stops the test here on a mismatch, because names[1] is read next.
    ASSERT_EQ(names.size(), 2u);
    // Only the fixed part of the name is compared, as the rest depends on the machine's clock and
    // regional settings.
    EXPECT_EQ(names[1].rfind("Liste_bak_", 0), 0u) << names[1];
    EXPECT_EQ(folder_.Read(names[1]), "T\r\nx\r\n");
    EXPECT_EQ(folder_.Read("Liste.txt"), "T\r\n");
}

}  // namespace
}  // namespace mzb::linefile
