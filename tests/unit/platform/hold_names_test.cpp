// The hold's names: the temporary file's name and the turn's key, which
// follow from the file's own name and its folder alone.
#include "platform/hold_names.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/path_text.h"
#include "support/scratch_folder.h"

namespace mzb::platform {
namespace {

HoldName File(std::u16string name, std::u16string folded = {}, std::u16string folder = u"\\\\?\\C:\\LISTEN") {
    if (folded.empty()) folded = name;
    return HoldName{std::move(name), std::move(folded), std::move(folder)};
}

std::u16string Named(std::size_t length, char16_t letter = u'n') { return std::u16string(length, letter); }

std::u16string Units(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

TEST(TemporaryNameFor, NamesTheFile) {
    EXPECT_EQ(TemporaryNameFor(File(u"Merkzeilenbank3.txt")), u"~Merkzeilenbank3.txt.tmp");
    EXPECT_EQ(TemporaryNameFor(File(u"Log")), u"~Log.tmp");
    EXPECT_EQ(TemporaryNameFor(File(u"\u0416\u0443\u0440\u043d\u0430\u043b.txt")),
              u"~\u0416\u0443\u0440\u043d\u0430\u043b.txt.tmp");
}

// The longest name a file system takes is 255 UTF-16 units: the temporary
// file of a line file of 251 to 255 is cut short, and the key of its
// folded name keeps it that file's own, the same for every case.
TEST(TemporaryNameFor, FitsTheLongestNameAndStaysTheFilesOwn) {
    EXPECT_EQ(TemporaryNameFor(File(Named(250))), u"~" + Named(250) + u".tmp");
    for (const std::size_t length : {251u, 252u, 255u, 300u}) {
        const HoldName file = File(Named(length), Named(length, u'N'));
        const std::u16string name = TemporaryNameFor(file);
        EXPECT_EQ(name.size(), kLongestName) << length;
        EXPECT_EQ(name, u"~" + Named(241) + u"~" + Units(KeyOf(file.folded).substr(0, 8)) + u".tmp") << length;
    }
    EXPECT_EQ(TemporaryNameFor(File(Named(254) + u"a", Named(254, u'N') + u"A")),
              TemporaryNameFor(File(Named(254) + u"A", Named(254, u'N') + u"A")));
    EXPECT_NE(TemporaryNameFor(File(Named(254) + u"a")), TemporaryNameFor(File(Named(254) + u"b")));
}

// A character beyond the first 65 536 takes two units; the cut never
// parts them.
TEST(TemporaryNameFor, NeverCutsACharacterApart) {
    const std::u16string pair = u"\U0001F600";
    ASSERT_EQ(pair.size(), 2u);
    const std::u16string name = TemporaryNameFor(File(Named(240) + pair + Named(20)));
    EXPECT_EQ(name.substr(0, 242), u"~" + Named(240) + u"~");
    EXPECT_EQ(name.size(), kLongestName - 1);
}

TEST(TurnKeyOf, IsTheFoldedFolderAndName) {
    EXPECT_EQ(TurnKeyOf(File(u"Log.txt", u"LOG.TXT")), TurnKeyOf(File(u"log.TXT", u"LOG.TXT")));
    EXPECT_NE(TurnKeyOf(File(u"Log.txt", u"LOG.TXT")), TurnKeyOf(File(u"Log2.txt", u"LOG2.TXT")));
    EXPECT_NE(TurnKeyOf(File(u"Log.txt", u"LOG.TXT", u"\\\\?\\C:\\A")),
              TurnKeyOf(File(u"Log.txt", u"LOG.TXT", u"\\\\?\\C:\\B")));
    EXPECT_EQ(TurnKeyOf(File(u"Log.txt")).size(), 16u);
}

// On the build's own system: the temporary file lies beside the file.
TEST(HoldNamesOf, PutsTheTemporaryFileBesideTheFile) {
    const testing::ScratchFolder folder;
    folder.Write("line.txt", "T\r\n");
    System& files = OperatingSystem();
    for (const std::string name : {"line.txt", "missing.txt"}) {
        const StatusOr<HoldNames> names = HoldNamesOf(files, files.CanonicalPath(folder.Path(name)));
        ASSERT_FALSE(names.Failed()) << name;
        EXPECT_EQ(names.Value().temporaryPath, files.CanonicalPath(folder.Path("~" + name + ".tmp"))) << name;
    }
}

}  // namespace
}  // namespace mzb::platform
