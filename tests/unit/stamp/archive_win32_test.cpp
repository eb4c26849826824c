// ArchiveAndClear on Win32 as the DLL does it: the system's file system,
// clock and regional settings, on a real absolute path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/layout.h"
#include "linefile/archive.h"
#include "platform/regional_settings.h"
#include "platform/scratch_folder.h"
#include "test_settings.h"

namespace mzb::linefile {
namespace {

// Gives the same reading at each call, so that separate runs fall into the same second and compete
// for one name.
class FixedClock final : public platform::Clock {
public:
    explicit FixedClock(platform::LocalTime reading) : reading_(reading) {}
    platform::LocalTime Now() const override { return reading_; }

private:
    platform::LocalTime reading_;
};

class Win32ArchiveTest : public ::testing::Test {
protected:
    Win32ArchiveTest() {
        user_.Set(layout::kInstanceNo, 0.0L);
        // Starts at 1 so that the 0 expected at the end must come from the archive run.
        outputs_.Set(layout::kLineCountOut, 1.0L);
        // Set once: pathText_ is not changed later, so the pointer holds for the life of the
        // fixture. Both members are declared further down but are already built when the
        // constructor's body runs.
        slotPointers_[layout::kFilePathIn] = pathText_.data();
    }

    void Archive(const platform::Clock& clock, const DateTimeSettings& settings) {
        const Services services{platform::SystemFileSystem(), clock, settings};
        ArchiveAndClear(services, TextSlots(slotPointers_.data()), user_, outputs_);
    }

    testing::ScratchFolder folder_;
    // Built from folder_, which therefore has to be declared before it.
    std::string pathText_ = folder_.Path("Liste.txt");  // C:\...\Liste.txt: absolute
    // The memory is declared before the ValueArrays that keep pointers into it.
    std::vector<unsigned char> outputMemory_ = std::vector<unsigned char>(7 * kExtendedSize, 0);
    std::vector<unsigned char> userMemory_ = std::vector<unsigned char>(101 * kExtendedSize, 0);
    ValueArray outputs_{outputMemory_.data()};
    ValueArray user_{userMemory_.data()};
    std::vector<char*> slotPointers_ = std::vector<char*>(TextSlots::kSlotCount, nullptr);
};

TEST_F(Win32ArchiveTest, WritesTheCopyAndCutsTheFile) {
    folder_.Write("Liste.txt", "[Titelzeile]:\r\n Fr eins\r\n");
    const FixedClock clock(testing::January5At(21, 5, 9));
    Archive(clock, testing::UsSettings());
    Archive(clock, testing::UsSettings());  // only the title line left: nothing to do
    folder_.Write("Liste.txt", "[Titelzeile]:\r\n Fr zwei\r\n");
    Archive(clock, testing::UsSettings());

    // The names also show that the second run made no copy: it would have taken _2 and pushed the
    // third run on to _3.
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Liste.txt", "Liste_bak_1.5.2024_21.05.09.txt",
                                                         "Liste_bak_1.5.2024_21.05.09_2.txt"}));
    EXPECT_EQ(folder_.Read("Liste_bak_1.5.2024_21.05.09.txt"), "[Titelzeile]:\r\n Fr eins\r\n");
    EXPECT_EQ(folder_.Read("Liste_bak_1.5.2024_21.05.09_2.txt"), "[Titelzeile]:\r\n Fr zwei\r\n");
    EXPECT_EQ(folder_.Read("Liste.txt"), "[Titelzeile]:\r\n");
    EXPECT_EQ(outputs_.Get(layout::kLineCountOut), 0.0L);
}

TEST_F(Win32ArchiveTest, WorksWithTheSystemClockAndSettings) {
    folder_.Write("Liste.txt", "T\r\nx\r\n");
    // The settings are a temporary that lives until this call returns, long enough for the
    // Services that Archive builds.
    Archive(platform::SystemClock(), LoadDateTimeSettings(platform::SystemRegionalSettings()));
    const std::vector<std::string> names = folder_.Names();
    // Stops the test here, since names[1] below would otherwise reach past the end. The copy comes
    // second because "." sorts before "_".
    ASSERT_EQ(names.size(), 2u);
    // Date, time and their form depend on the machine and the moment, so only the fixed start of
    // the name can be compared.
    EXPECT_EQ(names[1].rfind("Liste_bak_", 0), 0u) << names[1];
    EXPECT_EQ(folder_.Read(names[1]), "T\r\nx\r\n");
    EXPECT_EQ(folder_.Read("Liste.txt"), "T\r\n");
}

}  // namespace
}  // namespace mzb::linefile
