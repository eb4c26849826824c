#include "platform/path_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mzb::platform {
namespace {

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

TEST(TemporaryPathFor, LiesInTheFilesFolderAndNamesIt) {
    const struct {
        std::string_view target;
        std::string_view temporary;
    } cases[] = {
        {"C:\\Sim\\Data\\Merkzeilenbank3.txt", "C:\\Sim\\Data\\~Merkzeilenbank3.txt.tmp"},
        {"D:\\Listen\\sub\\Log", "D:\\Listen\\sub\\~Log.tmp"},
        {"C:a.txt", "C:~a.txt.tmp"},
        {"a.txt", "~a.txt.tmp"},
        // Never a stream of another file.
        {"C:\\Sim\\Data\\MerkzeilenbankD:Listen.txt", "C:\\Sim\\Data\\~MerkzeilenbankD_Listen.txt.tmp"},
        {"/var/lines/a.txt", "/var/lines/~a.txt.tmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(TemporaryPathFor(c.target), c.temporary) << c.target;
}

std::string Named(std::size_t length, char letter = 'n') { return std::string(length, letter); }

// The longest name a file system takes is 255 characters: the temporary
// file of a line file of 251 to 255 is cut short, and its hold's key keeps
// it that file's own.
TEST(TemporaryPathFor, FitsTheLongestNameAndStaysTheFilesOwn) {
    const std::string folder = "C:\\Listen\\";
    EXPECT_EQ(TemporaryPathFor(folder + Named(250)), folder + "~" + Named(250) + ".tmp");
    for (std::size_t length : {251u, 252u, 255u, 300u}) {
        const std::string target = folder + Named(length);
        const std::string temporary = TemporaryPathFor(target);
        const std::string name = temporary.substr(folder.size());
        EXPECT_EQ(name.size(), kLongestName) << length;
        EXPECT_EQ(name, "~" + Named(241) + "~" + HoldKeyOf(target).substr(0, 8) + ".tmp") << length;
    }
    EXPECT_NE(TemporaryPathFor(folder + Named(254) + "a"), TemporaryPathFor(folder + Named(254) + "b"));
}

// A character the code page lacks stands as an escape in a path the system
// gave; it counts as one character and is never cut apart or made plain.
TEST(TemporaryPathFor, CountsAnEscapedCharacterAsOne) {
    const std::string folder = "\\\\?\\C:\\?0416?0443\\";
    const std::string escaped = "?0416";
    std::string name;
    for (int i = 0; i < 50; ++i) name += escaped;
    EXPECT_EQ(NameLength(name), 50u);
    EXPECT_EQ(TemporaryPathFor(folder + name + ".txt"), folder + "~" + name + ".txt.tmp");

    std::string longName = Named(240);
    for (int i = 0; i < 12; ++i) longName += escaped;
    const std::string temporary = TemporaryPathFor(folder + longName);
    EXPECT_EQ(temporary.substr(folder.size()),
              "~" + Named(240) + escaped + "~" + HoldKeyOf(folder + longName).substr(0, 8) + ".tmp");
    EXPECT_EQ(CutName(Named(3) + escaped, 3), Named(3));
    EXPECT_EQ(CutName("ab?04", 4), "ab?0") << "not an escape: four bytes";
}

TEST(HoldKeyOf, IsTheSameForEveryCaseOfThePathAndDiffersOtherwise) {
    EXPECT_EQ(HoldKeyOf("C:\\Listen\\Log.txt"), HoldKeyOf("c:\\LISTEN\\log.TXT"));
    EXPECT_NE(HoldKeyOf("C:\\Listen\\Log.txt"), HoldKeyOf("C:\\Listen\\Log2.txt"));
    EXPECT_EQ(HoldKeyOf("C:\\Listen\\Log.txt").size(), 16u);
}

TEST(PlainFileName, TurnsWhatNoFileNameHoldsIntoUnderscores) {
    EXPECT_EQ(PlainFileName("C:\\a\\b*c?d\"e<f>g|h:i\x01j.txt"), "b_c_d_e_f_g_h_i_j.txt");
    EXPECT_EQ(PlainFileName("C:\\a\\Gr\xFC\xDF"
                            "e.txt"),
              "Gr\xFC\xDF"
              "e.txt");
    EXPECT_EQ(PlainFileName("\\\\?\\C:\\a\\?0416x?.txt"), "?0416x_.txt");
}

}  // namespace
}  // namespace mzb::platform
