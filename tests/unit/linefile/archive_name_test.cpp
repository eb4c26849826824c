#include <gtest/gtest.h>

#include <string>

#include "linefile/archive.h"
#include "support/test_settings.h"

namespace mzb::linefile {
namespace {

using stamp::DateTimeSettings;
using testing::GermanSettings;
using testing::January5At;
using testing::UsSettings;

// Takes the settings by value: a row can vary the pattern of a preset in place, and the preset
// itself stays as it was.
DateTimeSettings WithDatePattern(DateTimeSettings settings, const char* pattern) {
    settings.shortDatePattern = pattern;
    return settings;
}

struct NameCase {
    const char* name;
    std::string lineFilePath;
    DateTimeSettings settings;
    platform::LocalTime reading;
    // 1 adds nothing to the name; from 2 on the number stands before the extension, as in
    // "_2.txt".
    std::int32_t copyNumber;
    std::string expected;
};

const NameCase kNameCases[] = {
    {"GermanDefaultName", "C:\\Sim\\Data\\Merkzeilenbank3.txt", GermanSettings(), January5At(8, 5, 7), 1,
     "C:\\Sim\\Data\\Merkzeilenbank3_bak_05.01.2024_08.05.07.txt"},
    {"AnyLastFourCharactersAreDropped", "D:\\Listen\\a.dat", GermanSettings(), January5At(8, 5, 7), 1,
     "D:\\Listen\\a_bak_05.01.2024_08.05.07.txt"},
    {"GermanEvening", "D:\\a.txt", GermanSettings(), January5At(21, 59, 59, 999), 1,
     "D:\\a_bak_05.01.2024_21.59.59.txt"},
    // Under other settings the time is still hh.mm.ss on 24 hours, and the
    // date's "/" becomes ".".
    {"UsMorning", "D:\\a.txt", UsSettings(), January5At(9, 5, 9), 1, "D:\\a_bak_1.5.2024_09.05.09.txt"},
    {"UsEvening", "D:\\a.txt", UsSettings(), January5At(21, 5, 9), 1, "D:\\a_bak_1.5.2024_21.05.09.txt"},
    {"UsMidnight", "D:\\a.txt", UsSettings(), January5At(0, 0, 0), 1, "D:\\a_bak_1.5.2024_00.00.00.txt"},
    {"Defaults", "D:\\a.txt", DateTimeSettings(), January5At(9, 5, 9), 1, "D:\\a_bak_1.5.24_09.05.09.txt"},
    {"EveryForbiddenCharacter", "D:\\a.txt", WithDatePattern(GermanSettings(), "d'\\/:*?\"<>|\t\x01\x1F'm"),
     January5At(8, 5, 7), 1, "D:\\a_bak_5............1_08.05.07.txt"},
    {"AllowedCharactersStay", "D:\\a.txt", WithDatePattern(GermanSettings(), "yyyy-mm-dd' (x), '"), January5At(8, 5, 7),
     1, "D:\\a_bak_2024-01-05 (x), _08.05.07.txt"},
    {"DateSeparatorThatIsForbidden", "D:\\a.txt",
     [] {
         DateTimeSettings settings = GermanSettings();
         settings.dateSeparator = ':';
         return settings;
     }(),
     January5At(8, 5, 7), 1, "D:\\a_bak_05.01.2024_08.05.07.txt"},
    // A name without an extension of four characters keeps the whole path,
    // so that the copy lies beside the file; other names lose four as ever.
    {"NoExtension", "D:\\Listen\\sub\\Log", GermanSettings(), January5At(8, 5, 7), 1,
     "D:\\Listen\\sub\\Log_bak_05.01.2024_08.05.07.txt"},
    {"ShortPath", "D:\\a", GermanSettings(), January5At(8, 5, 7), 1, "D:\\a_bak_05.01.2024_08.05.07.txt"},
    // A drive's colon alone: "D:abc" is a file in the current folder of D:.
    {"ColonInTheLastFour", "D:abc", GermanSettings(), January5At(8, 5, 7), 1, "D:abc_bak_05.01.2024_08.05.07.txt"},
    {"SlashInTheLastFour", "D:/Listen/ab", GermanSettings(), January5At(8, 5, 7), 1,
     "D:/Listen/ab_bak_05.01.2024_08.05.07.txt"},
    {"NameOfFiveCharacters", "D:\\Listen\\Liste", GermanSettings(), January5At(8, 5, 7), 1,
     "D:\\Listen\\L_bak_05.01.2024_08.05.07.txt"},
    // Further copies within the same second.
    {"SecondCopy", "D:\\a.txt", GermanSettings(), January5At(8, 5, 7), 2, "D:\\a_bak_05.01.2024_08.05.07_2.txt"},
    {"TenthCopy", "D:\\a.txt", GermanSettings(), January5At(8, 5, 7), 10, "D:\\a_bak_05.01.2024_08.05.07_10.txt"},
    // A name of 255 characters, the longest there is: only as much of it as
    // fits stays before the archive's part.
    {"LongestName", "D:\\Listen\\" + std::string(251, 'n') + ".txt", GermanSettings(), January5At(8, 5, 7), 1,
     "D:\\Listen\\" + std::string(255 - 28, 'n') + "_bak_05.01.2024_08.05.07.txt"},
    {"LongestNameSecondCopy", "D:\\Listen\\" + std::string(251, 'n') + ".txt", GermanSettings(), January5At(8, 5, 7), 2,
     "D:\\Listen\\" + std::string(255 - 30, 'n') + "_bak_05.01.2024_08.05.07_2.txt"},
    {"NameThatJustFits", "D:\\Listen\\" + std::string(227, 'n') + ".txt", GermanSettings(), January5At(8, 5, 7), 1,
     "D:\\Listen\\" + std::string(227, 'n') + "_bak_05.01.2024_08.05.07.txt"},
};

class ArchiveNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ArchiveNameTest, NamesTheCopy) {
    const NameCase& c = GetParam();
    EXPECT_EQ(ArchiveName(c.lineFilePath, c.reading, c.settings, c.copyNumber), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ArchiveNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mzb::linefile
