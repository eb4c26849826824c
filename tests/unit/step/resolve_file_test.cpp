// The paths a step's file operations work with, from its pins.
#include "step/resolve_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/component_facts.h"
#include "base/extended.h"

namespace mzb::step {
namespace {

// Slots begin as null pointers and the user block as zero bytes, so whatever a test does not set
// reads as missing or zero.
class ResolveFilePathTest : public ::testing::Test {
protected:
    // The table wants char*, hence the cast; the literals behind it must not be written to.
    void SetSlot(const facts::Pin& pin, const char* text) { slots_[pin.channel] = const_cast<char*>(text); }
    void SetInstance(Extended number) { user_.Set(facts::kInstanceNo.index, number); }
    ResolvedFile Resolve() { return ResolveFilePath(TextSlots(slots_.data()), user_, "C:\\Sim\\"); }

private:
    std::array<char*, TextSlots::kSlotCount> slots_{};
    // Room for the entries from 0 up to the instance number's and no further, so a higher index
    // must not be used here.
    std::array<unsigned char, (facts::kInstanceNo.index + 1) * kExtendedSize> userBytes_{};
    ValueArray user_{userBytes_.data()};
};

TEST_F(ResolveFilePathTest, TakesTheEntryTextAndTheDefaultPath) {
    SetSlot(facts::kEntryText, "Eintrag \xE4");
    SetInstance(3);
    const ResolvedFile resolved = Resolve();
    EXPECT_EQ(resolved.EntryText, "Eintrag \xE4");
    EXPECT_EQ(resolved.LineFilePath, "C:\\Sim\\Data\\Merkzeilenbank3.txt");
}

// With no path text the instance number names the file, and the tie at 2.5 goes down to 2.
TEST_F(ResolveFilePathTest, NullSlotsReadAsEmpty) {
    SetInstance(2.5L);  // rounds to even
    const ResolvedFile resolved = Resolve();
    EXPECT_EQ(resolved.EntryText, "");
    EXPECT_EQ(resolved.LineFilePath, "C:\\Sim\\Data\\Merkzeilenbank2.txt");
}

// "Liste" replaces the 3 in the default name, while a path with a drive is taken whole and gets
// neither the folder nor ".txt".
TEST_F(ResolveFilePathTest, UsesThePathInput) {
    SetSlot(facts::kFilePath, "Liste");
    SetInstance(3);
    EXPECT_EQ(Resolve().LineFilePath, "C:\\Sim\\Data\\MerkzeilenbankListe.txt");
    SetSlot(facts::kFilePath, "D:\\Listen\\a.dat");
    EXPECT_EQ(Resolve().LineFilePath, "D:\\Listen\\a.dat");
}

}  // namespace
}  // namespace mzb::step
