// The paths a step's file operations work with, from its pins.
#include "step/resolve_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/extended.h"
#include "base/layout.h"

namespace mzb::step {
namespace {

// Holds a host's text slots and user values and resolves from them. Slots start as null and user
// bytes as zero, so a test sets just what it needs.
class ResolveFilePathTest : public ::testing::Test {
protected:
    // Keeps the pointer without copying, so the text must live until Resolve, as string literals
    // do. The cast is there because the slots hold writable pointers.
    void SetSlot(int index, const char* text) { slots_[index] = const_cast<char*>(text); }
    void SetInstance(Extended number) { user_.Set(layout::kInstanceNo, number); }
    ResolvedFile Resolve() { return ResolveFilePath(TextSlots(slots_.data()), user_, "C:\\Sim\\"); }

private:
    std::array<char*, TextSlots::kSlotCount> slots_{};
    // Just long enough to reach the entry at kInstanceNo.
    std::array<unsigned char, (layout::kInstanceNo + 1) * kExtendedSize> userBytes_{};
    ValueArray user_{userBytes_.data()};
};

TEST_F(ResolveFilePathTest, TakesTheEntryTextAndTheDefaultPath) {
    SetSlot(layout::kEntryTextIn, "Eintrag \xE4");
    SetInstance(3);
    const ResolvedFile resolved = Resolve();
    EXPECT_EQ(resolved.EntryText, "Eintrag \xE4");
    EXPECT_EQ(resolved.LineFilePath, "C:\\Sim\\Data\\Merkzeilenbank3.txt");
}

TEST_F(ResolveFilePathTest, NullSlotsReadAsEmpty) {
    SetInstance(2.5L);  // rounds to even
    const ResolvedFile resolved = Resolve();
    EXPECT_EQ(resolved.EntryText, "");
    EXPECT_EQ(resolved.LineFilePath, "C:\\Sim\\Data\\Merkzeilenbank2.txt");
}

TEST_F(ResolveFilePathTest, UsesThePathInput) {
    SetSlot(layout::kFilePathIn, "Liste");
    // The number is set as well, to show that a path input replaces it. A bare name goes between
    // "Merkzeilenbank" and ".txt"; a full path is taken as it stands.
    SetInstance(3);
    EXPECT_EQ(Resolve().LineFilePath, "C:\\Sim\\Data\\MerkzeilenbankListe.txt");
    SetSlot(layout::kFilePathIn, "D:\\Listen\\a.dat");
    EXPECT_EQ(Resolve().LineFilePath, "D:\\Listen\\a.dat");
}

}  // namespace
}  // namespace mzb::step
