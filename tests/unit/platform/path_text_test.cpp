/*
 * Checks the functions that work on the text of a path alone: its folder part, reserved device
 * names, the temporary name beside a target and a name fit for a file. Inputs are plain strings
 * and no file is opened, so Windows paths can be checked on other systems too. The tables for the
 * folder and the temporary name share several paths, since a temporary name must keep its target's
 * folder part unchanged.
 */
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
                             "\\\\.\\PhysicalDrive0",
                             "//./pipe/x",
                             "D:LPT1"}) {
        EXPECT_TRUE(NamesDevice(path)) << path;
    }
}

TEST(NamesDevice, LeavesFilesAlone) {
    for (const char* path :
         {"C:\\Sim\\Data\\Merkzeilenbank1.txt", "COM10", "COM0", "LPT", "CONSOLE.txt", "NULL", "AUXI.txt", "~COM1.tmp",
          "C:\\COM1\\a.txt", "C:\\Sim\\Data\\MerkzeilenbankCON.txt", "\\\\srv\\share\\a.txt", "\\\\?\\C:\\a.txt", ""}) {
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

TEST(PlainFileName, TurnsWhatNoFileNameHoldsIntoUnderscores) {
    EXPECT_EQ(PlainFileName("C:\\a\\b*c?d\"e<f>g|h:i\x01j.txt"), "b_c_d_e_f_g_h_i_j.txt");
    // The literal is split because a hex escape takes in all hex digits that follow, and "e" is
    // one. The two bytes above 0x7F must come through unchanged.
    EXPECT_EQ(PlainFileName("C:\\a\\Gr\xFC\xDF"
                            "e.txt"),
              "Gr\xFC\xDF"
              "e.txt");
}

}  // namespace
}  // namespace mzb::platform
