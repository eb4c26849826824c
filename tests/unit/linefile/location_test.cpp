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
        // A full path: a drive, ":" and either separator (the drive letter
        // is not looked at), or a share's two separators; used as it is.
        {"D:\\Listen\\a.dat", 3, "C:\\Sim\\", "D:\\Listen\\a.dat"},
        {"D:/Listen/a.txt", 3, "C:\\Sim\\", "D:/Listen/a.txt"},
        {"D:\\", 3, "C:\\Sim\\", "D:\\"},
        {"?:\\x", 3, "C:\\Sim\\", "?:\\x"},
        {"\\\\srv\\x\\a.txt", 3, "C:\\Sim\\", "\\\\srv\\x\\a.txt"},
        {"//srv/x/a.txt", 3, "C:\\Sim\\", "//srv/x/a.txt"},
        {"\\\\srv\\x\\Log", 3, "C:\\Sim\\", "\\\\srv\\x\\Log"},  // no extension is added
        // Not full paths: the relative form as ever.
        {"D:Listen.txt", 3, "C:\\Sim\\", "C:\\Sim\\Data\\MerkzeilenbankD:Listen.txt.txt"},
        {"D:Listen", 3, "C:\\Sim\\", "C:\\Sim\\Data\\MerkzeilenbankD:Listen.txt"},
        {"D:", 3, "C:\\Sim\\", "C:\\Sim\\Data\\MerkzeilenbankD:.txt"},
        {"\\Listen", 3, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank\\Listen.txt"},
        {"/", 3, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank/.txt"},
        // A host program on a share: its default name and relative names
        // lie below its folder there, wrapped once.
        {"", 3, "\\\\srv\\sim\\", "\\\\srv\\sim\\Data\\Merkzeilenbank3.txt"},
        {"Liste", 3, "\\\\srv\\sim\\", "\\\\srv\\sim\\Data\\MerkzeilenbankListe.txt"},
        {"D:\\a.txt", 3, "\\\\srv\\sim\\", "D:\\a.txt"},
        {"", 3, "", "Data\\Merkzeilenbank3.txt"},
        // Quotes around the whole text, as Explorer copies a path, are no
        // part of it; any other quote stays, as no name can hold one.
        {"\"C:\\Listen\\a.txt\"", 3, "C:\\Sim\\", "C:\\Listen\\a.txt"},
        {"\"Liste\"", 3, "C:\\Sim\\", "C:\\Sim\\Data\\MerkzeilenbankListe.txt"},
        {"\"\\\\srv\\x\\a.txt\"", 3, "C:\\Sim\\", "\\\\srv\\x\\a.txt"},
        {"\"\"", 3, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank3.txt"},
        {"\"", 3, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank\".txt"},
        {"\"C:\\a.txt", 3, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank\"C:\\a.txt.txt"},
        {"C:\\a\".txt", 3, "C:\\Sim\\", "C:\\a\".txt"},
        {"\"\"C:\\a.txt\"\"", 3, "C:\\Sim\\", "C:\\Sim\\Data\\Merkzeilenbank\"C:\\a.txt\".txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineFilePathFor(c.pathText, c.instance, c.hostFolder), c.path) << c.pathText << " " << c.instance;
    }
}

}  // namespace
}  // namespace mzb::linefile
