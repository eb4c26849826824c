#include "refhost/src/reporting/text_style.h"

#include <gtest/gtest.h>

#include "refhost/src/language/scenario_words.h"

namespace mzb::refhost {
namespace {

struct EscapeCase {
    const char* raw;
    const char* quoted;
};

class QuotedTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(QuotedTest, EscapesWhatIsNotPrintable) {
    const TextStyle style("", false);
    EXPECT_EQ(style.Quoted(GetParam().raw), GetParam().quoted);
}

// The literals are split after \xFC because the following f is a hex digit and would extend the
// escape. C:\x12 needs its backslash written as \x5C, while C:\xy keeps it, since y is no hex
// digit.
INSTANTIATE_TEST_SUITE_P(Texts, QuotedTest,
                         ::testing::Values(EscapeCase{"", "\"\""}, EscapeCase{"Hallo Welt", "\"Hallo Welt\""},
                                           EscapeCase{"Bereichspr\xFC"
                                                      "fung",
                                                      "\"Bereichspr\\xFCfung\""},
                                           EscapeCase{"a\r\nb\t", "\"a\\x0D\\x0Ab\\x09\""},
                                           EscapeCase{"\x7F", "\"\\x7F\""},
                                           EscapeCase{"say \"hi\"", "\"say \\x22hi\\x22\""},
                                           // a backslash stays unless it would read as an escape
                                           EscapeCase{"C:\\Sim\\Data", "\"C:\\Sim\\Data\""},
                                           EscapeCase{"C:\\x12", "\"C:\\x5Cx12\""}, EscapeCase{"C:\\xy", "\"C:\\xy\""},
                                           EscapeCase{"a\\\\b", "\"a\\x5C\\b\""}, EscapeCase{"end\\", "\"end\\x5C\""}));

TEST(TextStyle, ShowsEveryByteSoThatAScenarioReadsItBack) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
    // The tail adds \x41 as plain text and three closing backslashes, which must neither turn into
    // A nor swallow the closing quote.
    all += "\\x41\\\\\\";
    const TextStyle style("", false);
    const std::vector<Token> tokens = SplitLine(style.Quoted(all), 1);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].text, all);
}

TEST(TextStyle, MasksTheHostFolderInAnyCase) {
    const TextStyle style("Z:\\work\\Run\\", false);
    EXPECT_EQ(style.Plain("Datei z:\\WORK\\run\\Data\\Merkzeilenbank0.txt kann"),
              "Datei {HOST}\\Data\\Merkzeilenbank0.txt kann");
    EXPECT_EQ(style.Plain("Z:\\work\\other\\x.txt"), "Z:\\work\\other\\x.txt");
}

TEST(TextStyle, ShowsWindows1252AsUtf8OnRequest) {
    const TextStyle style("", true);
    // FC becomes C3 BC, and 80 becomes E2 82 AC, the euro sign.
    EXPECT_EQ(style.Quoted("Gr\xFC\xDF"
                           "e \x80 \x96"),
              "\"Gr\xC3\xBC\xC3\x9F"
              "e \xE2\x82\xAC \xE2\x80\x93\"");
    // undefined in the code page, and control bytes, stay escaped
    EXPECT_EQ(style.Quoted("\x81\x8D\x8F\x90\x9D\x01"), "\"\\x81\\x8D\\x8F\\x90\\x9D\\x01\"");
}

TEST(TextStyle, ShowsScenarioSourceAsWritten) {
    const TextStyle style("", false);
    // Quotes and the escape already written stay as they are; only the raw FC byte is escaped.
    EXPECT_EQ(style.Source("in $E1=\"a\\xFCb\" \xFC"), "in $E1=\"a\\xFCb\" \\xFC");
}

}  // namespace
}  // namespace mzb::refhost
