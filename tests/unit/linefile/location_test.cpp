#include "linefile/location.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/extended.h"
#include "base/layout.h"
#include "platform/forwarding_file_system.h"

namespace mzb::linefile {
namespace {

TEST(HostFolder, KeepsTheLastSeparator) {
    const struct {
        std::string_view executable;
        std::string_view folder;
    } cases[] = {
        {"C:\\Sim\\host.exe", "C:\\Sim\\"},
        {"C:host.exe", "C:"},
        {"C:\\Sim\\sub:x\\host.exe", "C:\\Sim\\sub:x\\"},
        {"C:\\Sim\\a:host.exe", "C:\\Sim\\a:"},
        {"\\\\server\\share\\host.exe", "\\\\server\\share\\"},
        {"host.exe", ""},
        {"/usr/bin/host", ""},  // "/" is no separator here
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HostFolder(c.executable), c.folder) << c.executable;
}

TEST(LineFilePathFor, FollowsThePathRule) {
    const struct {
        std::string_view pathText;
        std::int32_t instance;
        std::string_view hostFolder;
        std::string_view path;
    } cases[] = {
        // The default name from the instance number.
        {"", 0, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank0.txt"},
        {"", 3, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank3.txt"},
        {"", 12, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank12.txt"},
        {"", -7, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank-7.txt"},
        {"", 2147483647, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank2147483647.txt"},
        {"", -2147483647 - 1, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank-2147483648.txt"},
        // The relative form: no separator put in, ".txt" always added.
        {"Liste", 3, "C:\\Sim\\", "C:\\Sim\\Data\\MerkzeilenbankListe.txt"},
        {"Liste.txt", 3, "C:\\Sim\\", "C:\\Sim\\Data\\MerkzeilenbankListe.txt.txt"},
        {"a\\b", 3, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbanka\\b.txt"},
        {" ", 3, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank .txt"},
        // The drive test: ":" second, "\" third; the first is not looked at.
        {"D:\\Listen\\a.dat", 3, "C:\\Sim\\", "D:\\Listen\\a.dat"},
        {"D:\\", 3, "C:\\Sim\\", "D:\\"},
        {"?:\\x", 3, "C:\\Sim\\", "?:\\x"},
        {"D:Listen.txt", 3, "C:\\Sim\\", "C:\\Sim\\Data\\MerkzeilenbankD:Listen.txt.txt"},
        {"D:/Listen/a.txt", 3, "C:\\Sim\\", "C:\\Sim\\Data\\MerkzeilenbankD:/Listen/a.txt.txt"},
        {"\\\\srv\\x\\a.txt", 3, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank\\\\srv\\x\\a.txt.txt"},
        {"D:", 3, "C:\\Sim\\", "C:\\Sim\\Data\\MerkzeilenbankD:.txt"},
        // A host folder without a drive wraps the default name a second time.
        {"", 3, "\\\\srv\\sim\\", "\\\\srv\\sim\\Data\\Merkzeilenbank\\\\srv\\sim\\Data\\Merkzeilenbank3.txt.txt"},
        {"", 3, "", "Data\\MerkzeilenbankData\\Merkzeilenbank3.txt.txt"},
        {"D:\\a.txt", 3, "\\\\srv\\sim\\", "D:\\a.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineFilePathFor(c.pathText, c.instance, c.hostFolder), c.path) << c.pathText << " " << c.instance;
    }
}

// The host program's folder comes from the process's executable.
class HostAt final : public testing::ForwardingFileSystem {
public:
    explicit HostAt(std::string executable) : executable_(std::move(executable)) {}
    std::string ExecutablePath() override { return executable_; }

private:
    std::string executable_;
};

class ResolveFilePathTest : public ::testing::Test {
protected:
    void SetSlot(int index, const char* text) { slots_[index] = const_cast<char*>(text); }
    void SetInstance(Extended number) { user_.Set(layout::kInstanceNo, number); }
    ResolvedFile Resolve() { return ResolveFilePath(TextSlots(slots_.data()), user_, files_); }

private:
    std::array<char*, TextSlots::kSlotCount> slots_{};
    std::array<unsigned char, (layout::kInstanceNo + 1) * kExtendedSize> userBytes_{};
    ValueArray user_{userBytes_.data()};
    HostAt files_{"C:\\Sim\\host.exe"};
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
    SetInstance(3);
    EXPECT_EQ(Resolve().LineFilePath, "C:\\Sim\\Data\\MerkzeilenbankListe.txt");
    SetSlot(layout::kFilePathIn, "D:\\Listen\\a.dat");
    EXPECT_EQ(Resolve().LineFilePath, "D:\\Listen\\a.dat");
}

}  // namespace
}  // namespace mzb::linefile
