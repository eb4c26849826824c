#include "platform/path_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mzb::platform {
namespace {

// The cut comes after the last separator of either kind, or else after a drive's colon, or else
// nothing is left. So "C:a.txt" gives "C:", which keeps the path relative to that drive's current
// folder.
TEST(WindowsFolderOf, EndsAtTheLastSeparatorOrADrive) {
    const struct {
        std::string_view path;
        std::string_view folder;
    } cases[] = {
        {"C:\\Sim\\Data\\Merkzeilenbank3.txt", "C:\\Sim\\Data\\"},
        {"C:\\Sim/Data/a.txt", "C:\\Sim/Data/"},
        {"C:a.txt", "C:"},
        {"a.txt", ""},
        // A colon in the name belongs to the name: the folder is not cut there.
        {"C:\\Sim\\Data\\MerkzeilenbankD:Listen.txt", "C:\\Sim\\Data\\"},
        {"\\\\srv\\share\\a.txt", "\\\\srv\\share\\"},
        {"/var/lines/a.txt", "/var/lines/"},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowsFolderOf(c.path), c.folder) << c.path;
}

TEST(NamesDevice, KnowsTheReservedNamesInAnyFolderCaseAndExtension) {
    for (const char* path : {"COM1",
                             "com9",
                             "LPT1",
                             "lpt9",
                             "AUX",
                             "NUL",
                             "CON",
                             "PRN",
                             "CONIN$",
                             "conout$",
                             "C:\\Sim\\Data\\COM1",
                             "C:\\Sim\\Data\\MerkzeilenbankCOM1.txt\\..\\COM1",
                             "COM1.txt",
                             "C:\\x\\AUX.txt",
                             "D:\\nul.tar.gz",
                             "NUL .txt",
                             "COM1:",
                             "C:/x/Con",
                             "\\\\.\\COM1",
                             "COM0",
                             "lpt0.log",
                             "COM\xB9",
                             "C:\\x\\com\xB2.txt",
                             "LPT\xB3",
                             "\\\\.\\PhysicalDrive0",
                             "//./pipe/x",
                             "D:LPT1"}) {
        EXPECT_TRUE(NamesDevice(path)) << path;
    }
}

TEST(NamesDevice, LeavesFilesAlone) {
    for (const char* path : {"C:\\Sim\\Data\\Merkzeilenbank1.txt", "COM10", "COM\xB4", "LPT\xB9\xB9", "LPT",
                             "CONSOLE.txt", "NULL", "AUXI.txt", "~COM1.tmp", "C:\\COM1\\a.txt",
                             "C:\\Sim\\Data\\MerkzeilenbankCON.txt", "\\\\srv\\share\\a.txt", "\\\\?\\C:\\a.txt", ""}) {
        EXPECT_FALSE(NamesDevice(path)) << path;
    }
}

// A colon after a drive letter at the start is the drive's; anywhere else
// it would name a stream of a file, which no one sees in the folder.
TEST(HasColonInName, AllowsTheDrivesColonAlone) {
    for (const char* path : {"C:\\Sim\\a.txt", "C:a.txt", "\\\\?\\C:\\a.txt", "\\\\srv\\share\\a.txt", "a.txt", ""}) {
        EXPECT_FALSE(HasColonInName(path)) << path;
    }
    for (const char* path : {"C:\\Sim\\Data\\MerkzeilenbankD:Liste.txt", "C:\\Sim\\a:b.txt", ":a.txt", "C::a.txt",
                             "C:\\a\\b:", "\\\\?\\C:\\a:b", "\\\\?\\UNC\\srv\\share\\a:b", "\\\\srv\\share\\a:b",
                             "C:\\a:\\b.txt", "ab:c"}) {
        EXPECT_TRUE(HasColonInName(path)) << path;
    }
}

// A character the code page lacks stands as an escape in a path the system
// gave; it counts as one character and is never cut apart.
TEST(NameLength, CountsAnEscapedCharacterAsOne) {
    const std::string escaped = "?0416";
    std::string name;
    for (int i = 0; i < 50; ++i) name += escaped;
    EXPECT_EQ(NameLength(name), 50u);
    EXPECT_EQ(NameLength("abc"), 3u);
    EXPECT_EQ(CutName("nnn" + escaped, 3), "nnn");
    EXPECT_EQ(CutName("nnn" + escaped, 4), "nnn" + escaped);
    EXPECT_EQ(CutName("ab?04", 4), "ab?0") << "not an escape: four bytes";
}
}  // namespace
}  // namespace mzb::platform
