#include "linefile/location.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace mzb::linefile
