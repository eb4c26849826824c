/*
 * Checks that TrimSystemText cuts from the end until it meets a character that is no space,
 * control character or period, and leaves the start and the middle alone. Text made up of these
 * alone, such as "...\r\n", becomes empty.
 */
#include "platform/system_text.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace mzb::platform
