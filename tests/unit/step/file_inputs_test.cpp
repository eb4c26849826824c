// What a step's file operations work with, from its pins.
#include "step/general_step.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/component_facts.h"
#include "base/extended.h"

namespace mzb::step {
namespace {

// The slot table starts with null pointers and the user bytes with zeros, so a test sets just the
// pins it is about.
class ReadFileInputsTest : public ::testing::Test {
protected:
    // The cast fits a literal into the table's char* entries; writing through such a slot would be
    // undefined.
    void SetSlot(const facts::Pin& pin, const char* text) { slots_[pin.channel] = const_cast<char*>(text); }
    void SetInstance(Extended number) { user_.Set(facts::kInstanceNo.index, number); }
    FileInputs Read() { return ReadFileInputs(TextSlots(slots_.data()), user_, "C:\\Sim\\"); }

private:
    std::array<char*, TextSlots::kSlotCount> slots_{};
    // Ends with the entry of the instance number: an entry of a higher index would lie outside the
    // array.
    std::array<unsigned char, (facts::kInstanceNo.index + 1) * kExtendedSize> userBytes_{};
    ValueArray user_{userBytes_.data()};
};

TEST_F(ReadFileInputsTest, TakesTheEntryTextAndTheDefaultPath) {
    SetSlot(facts::kEntryText, "Eintrag \xE4");
    SetInstance(3);
    const FileInputs inputs = Read();
    EXPECT_EQ(inputs.entryText, "Eintrag \xE4");
    EXPECT_EQ(inputs.lineFilePath, "C:\\Sim\\Data\\Merkzeilenbank3.txt");
}

// The path slot is null too, so the name falls back to the instance number: 2.5 gives 2, not 3.
TEST_F(ReadFileInputsTest, NullSlotsReadAsEmpty) {
    SetInstance(2.5L);  // rounds to even
    const FileInputs inputs = Read();
    EXPECT_EQ(inputs.entryText, "");
    EXPECT_EQ(inputs.lineFilePath, "C:\\Sim\\Data\\Merkzeilenbank2.txt");
}

// A bare name takes the place of the instance number in the default file name; a full path is used
// as it stands, with its own extension.
TEST_F(ReadFileInputsTest, UsesThePathInput) {
    SetSlot(facts::kFilePath, "Liste");
    SetInstance(3);
    EXPECT_EQ(Read().lineFilePath, "C:\\Sim\\Data\\MerkzeilenbankListe.txt");
    SetSlot(facts::kFilePath, "D:\\Listen\\a.dat");
    EXPECT_EQ(Read().lineFilePath, "D:\\Listen\\a.dat");
}

}  // namespace
}  // namespace mzb::step
