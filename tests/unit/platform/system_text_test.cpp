#include "platform/system_text.h"

#include <gtest/gtest.h>

#include "platform/temporary_file.h"

namespace mzb::platform {
namespace {

TEST(TrimSystemText, CutsTrailingSpacesControlCharactersAndPeriods) {
    const struct {
        std::string_view raw;
        std::string_view shown;
    } cases[] = {
        {"Zugriff verweigert.\r\n", "Zugriff verweigert"},
        {"Sharing violation. \t. \x7F", "Sharing violation"},
        {"No such file or directory", "No such file or directory"},
        {" leading kept, inner. kept", " leading kept, inner. kept"},
        {"v1.2", "v1.2"},
        {"...\r\n", ""},
        {"", ""},
        {"Umlaut \xE4.", "Umlaut \xE4"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimSystemText(c.raw), c.shown) << c.raw;
}

TEST(TemporaryNameBeside, LiesInTheTargetsFolder) {
    const struct {
        std::string_view target;
        std::string_view separators;
        std::string_view name;
    } cases[] = {
        {"C:\\Sim\\Data\\Merkzeilenbank3.txt", "\\/:", "C:\\Sim\\Data\\~1234abcd.tmp"},
        {"C:\\Sim/Data/a.txt", "\\/:", "C:\\Sim/Data/~1234abcd.tmp"},
        {"C:a.txt", "\\/:", "C:~1234abcd.tmp"},
        {"a.txt", "\\/:", "~1234abcd.tmp"},
        {"/var/lines/a\\b.txt", "/", "/var/lines/~1234abcd.tmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(TemporaryNameBeside(c.target, c.separators, 0x1234ABCD), c.name);
    EXPECT_EQ(TemporaryNameBeside("x", "/", 0xF), "~0000000f.tmp");
}

}  // namespace
}  // namespace mzb::platform
