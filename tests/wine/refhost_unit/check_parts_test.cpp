// The check program's own parts that need no module: its command line, its
// texts, how it counts what it found, how it tells a module file from
// another file and the package's DLL from another module.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "refhost/check/check_options.h"
#include "refhost/check/checks.h"
#include "refhost/check/expected.h"
#include "refhost/check/language.h"
#include "refhost/check/line_width.h"
#include "refhost/check/module_file.h"
#include "refhost/check/package.h"
#include "refhost/check/package_dll.h"
#include "refhost/check/preparation.h"
#include "refhost/check/shown_text.h"
#include "refhost/check/texts.h"

namespace mzb::check {
namespace {

TEST(CheckOptions, TakeTheFolderTheModuleAndTheLanguageInAnyOrder) {
    CheckOptions options;
    ASSERT_NO_THROW(options = ParseCheckOptions({"--lang", "de", "\\\\server\\share\\Data", "--dll", "C:\\a b.dll"}));
    EXPECT_EQ(options.folder, "\\\\server\\share\\Data");
    EXPECT_EQ(options.module, "C:\\a b.dll");
    EXPECT_EQ(options.language, Language::German);
    ASSERT_NO_THROW(options = ParseCheckOptions({}));
    EXPECT_EQ(options.folder, "");
    EXPECT_EQ(options.module, "");
    EXPECT_FALSE(options.language.has_value());
}

// What is wrong is told with its phrase, in the language the command line
// asks for wherever it asks.
TEST(CheckOptions, RefuseWhatTheyDoNotTakeWithThePhraseThatSaysWhy) {
    struct Case {
        std::vector<std::string> arguments;
        const Phrase* phrase;
        std::string value;
        std::optional<Language> language;
    };
    const Case cases[] = {
        {{"--dll"}, &texts::kNeedsPath, "--dll", std::nullopt},
        {{"--dll", "--lang", "en"}, &texts::kNeedsPath, "--dll", Language::English},
        {{"--lang"}, &texts::kNeedsLanguage, "--lang", std::nullopt},
        {{"--lang", "fr"}, &texts::kWrongLanguage, "fr", std::nullopt},
        {{"a", "b", "--lang", "de"}, &texts::kOneFolder, "b", Language::German},
        {{"--verbose", "--lang", "en"}, &texts::kUnknownOption, "--verbose", Language::English},
    };
    for (const Case& c : cases) {
        try {
            ParseCheckOptions(c.arguments);
            ADD_FAILURE() << c.arguments[0] << " was taken";
        } catch (const CheckOptionsError& error) {
            EXPECT_EQ(error.phrase, c.phrase) << c.arguments[0];
            EXPECT_EQ(error.value, c.value) << c.arguments[0];
            EXPECT_EQ(error.language, c.language) << c.arguments[0];
        }
    }
}

// cmd hands "C:\Mit Leer\Data\" --lang en to a program as one argument with
// a quote in it: the folder ends at the quote, and the rest is read again.
TEST(CheckOptions, EndAnArgumentAtAQuoteAndReadWhatFollowsAgain) {
    struct Case {
        std::vector<std::string> arguments;
        std::string folder;
        std::string module;
        std::optional<Language> language;
    };
    const Case cases[] = {
        {{"C:\\Mit Leer\\Data\" --lang en"}, "C:\\Mit Leer\\Data", "", Language::English},
        {{"C:\\Mit Leer\\Data\""}, "C:\\Mit Leer\\Data", "", std::nullopt},
        {{"--dll", "C:\\Bauteile\\\" C:\\Daten"}, "C:\\Daten", "C:\\Bauteile\\", std::nullopt},
        {{"C:\\A\\\" --dll C:\\B\\\" --lang de"}, "C:\\A\\", "C:\\B\\", Language::German},
    };
    for (const Case& c : cases) {
        CheckOptions options;
        ASSERT_NO_THROW(options = ParseCheckOptions(c.arguments)) << c.arguments.back();
        EXPECT_EQ(options.folder, c.folder) << c.arguments.back();
        EXPECT_EQ(options.module, c.module) << c.arguments.back();
        EXPECT_EQ(options.language, c.language) << c.arguments.back();
    }
}

// Options and the language are words a user types in any case.
TEST(CheckOptions, TakeTheirWordsInAnyCase) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<Language> language;
        bool help;
        bool list;
    };
    const Case cases[] = {
        {{"--lang", "EN"}, Language::English, false, false},
        {{"--LANG", "De"}, Language::German, false, false},
        {{"--List"}, std::nullopt, false, true},
        {{"--HELP", "--lang", "dE"}, Language::German, true, false},
    };
    for (const Case& c : cases) {
        CheckOptions options;
        ASSERT_NO_THROW(options = ParseCheckOptions(c.arguments)) << c.arguments[0];
        EXPECT_EQ(options.language, c.language) << c.arguments[0];
        EXPECT_EQ(options.help, c.help) << c.arguments[0];
        EXPECT_EQ(options.list, c.list) << c.arguments[0];
    }
}

// A copy's role takes everything after it, whatever it looks like.
TEST(CheckOptions, GiveACopyItsRoleAndItsArguments) {
    const std::optional<Role> role = RoleOf({"--as-writer", "--dll", "x", "a", "b"});
    ASSERT_TRUE(role.has_value());
    EXPECT_EQ(role->option, "--as-writer");
    EXPECT_EQ(role->arguments, (std::vector<std::string>{"--dll", "x", "a", "b"}));
    EXPECT_TRUE(RoleOf({"--as-check", "3"}).has_value());
    EXPECT_FALSE(RoleOf({"C:\\Data", "--as-writer"}).has_value());
}

TEST(Say, FillsTheValuesInTheLanguagesOrderAndGivesUtf8) {
    const Phrase phrase{
        "{2} f\xFC"
        "r {1}",
        "{1} for {2}"};
    EXPECT_EQ(Say(phrase, Language::German, {"eins", "zwei"}), "zwei f\xC3\xBCr eins");
    EXPECT_EQ(Say(phrase, Language::English, {"eins", "zwei"}), "eins for zwei");
    EXPECT_EQ(Say(phrase, Language::English, {"eins"}), "eins for ");
}

TEST(SayCount, TakesTheFormOfTheCount) {
    EXPECT_EQ(SayCount(texts::kLost, 1, Language::German, {"x"}), "1 Eintrag fehlt: x");
    EXPECT_EQ(SayCount(texts::kLost, 2, Language::German, {"x"}), "2 Eintr\xC3\xA4ge fehlen, zuerst x");
    EXPECT_EQ(SayCount(texts::kLost, 1, Language::English, {"x"}), "1 entry lost: x");
    EXPECT_EQ(SayCount(texts::kLost, 0, Language::English, {"x"}), "0 entries lost, the first x");
}

// A text as the check prints it: its lines, broken to the width, one under
// the other.
std::string AsPrinted(const std::string& text) {
    std::string printed;
    for (const std::string& line : Wrapped(text)) printed += (printed.empty() ? "" : "\n") + line;
    return printed;
}

// No escape a user has to decode: a quote stays a quote, a line end has a name.
TEST(Quoted, ShowsTheTextAsItIsButForControlCharacters) {
    EXPECT_EQ(AsPrinted(Quoted("Datei \"C:\\a.txt\" kann", Language::English)),
              "\xE2\x80\x9C"
              "Datei \"C:\\a.txt\" kann"
              "\xE2\x80\x9D");
    EXPECT_EQ(AsPrinted(Quoted("a\r\nb\tc\x01", Language::German)),
              "\xE2\x80\x9E"
              "a<CR><LF>b<TAB>c<0x01>"
              "\xE2\x80\x9C");
    EXPECT_EQ(AsPrinted(Quoted("Gr\xF6\xDF"
                               "e",
                               Language::English)),
              "\xE2\x80\x9C"
              "Gr\xC3\xB6\xC3\x9F"
              "e\xE2\x80\x9D");
    EXPECT_EQ(AsPrinted(Quoted("", Language::German)), "\xE2\x80\x9E\xE2\x80\x9C");
}

// Every line fits 79 columns, broken at blanks; a path or a quoted text is
// never broken, and stands alone on its line when it is wider.
TEST(Wrapped, BreaksAtBlanksAndKeepsWholeTextsWhole) {
    const std::string words =
        "Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy eirmod "
        "tempor invidunt ut labore et dolore magna aliquyam erat, sed diam voluptua.";
    const std::string path = "C:\\Users\\J\xC3\xBCrgen M\xC3\xBCller\\Simulation\\Data\\";
    const std::string longPath = "Z:\\" + std::string(90, 'o') + "\\";
    struct Case {
        const char* what;
        std::string line;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"short", "ok    pins", {"ok    pins"}},
        {"a sentence",
         words,
         {"Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy eirmod",
          "tempor invidunt ut labore et dolore magna aliquyam erat, sed diam voluptua."}},
        {"indented: two further in",
         "      " + words,
         {"      Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy",
          "        eirmod tempor invidunt ut labore et dolore magna aliquyam erat, sed", "        diam voluptua."}},
        {"under the value",
         "  expected:  " + words,
         {"  expected:  Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam",
          "             nonumy eirmod tempor invidunt ut labore et dolore magna aliquyam",
          "             erat, sed diam voluptua."}},
        {"a path with blanks whole",
         "There is no folder in the place that you named, which is " + Whole(path) + ".",
         {"There is no folder in the place that you named, which is",
          "C:\\Users\\J\xC3\xBCrgen M\xC3\xBCller\\Simulation\\Data\\."}},
        {"wider than a line",
         "There is no folder " + Whole(longPath) + " here.",
         {"There is no folder", longPath, "here."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Wrapped(c.line), c.lines) << c.what;
        for (const std::string& line : Wrapped(c.line)) {
            if (line.find(longPath) == std::string::npos) {
                EXPECT_LE(Width(line), kLineWidth) << c.what;
            }
        }
    }
    EXPECT_EQ(Wrapped("--list " + words, 20)[1].find_first_not_of(' '), 20u);
    EXPECT_EQ(Width("\xE2\x80\x9E" + Whole("\xC3\xBC") + "\xE2\x80\x9C"), 3u);
}

// A breach seen in every step must show once, with how often.
TEST(Outcome, CountsAFailureSeenAgainInsteadOfRepeatingIt) {
    Outcome outcome;
    EXPECT_TRUE(outcome.ok());
    outcome.Fail("a");
    outcome.Differs("b", "1", "2", Language::English);
    outcome.Fail("a");
    Outcome more;
    more.Differs("b", "1", "2", Language::English);
    more.Differs("b", "1", "3", Language::English);
    outcome.Take(more);
    ASSERT_EQ(outcome.failures().size(), 3u);
    EXPECT_EQ(outcome.failures()[0].lines, std::vector<std::string>{"a"});
    EXPECT_EQ(outcome.failures()[0].times, 2);
    EXPECT_EQ(outcome.failures()[1].lines.size(), 3u);
    EXPECT_EQ(outcome.failures()[1].times, 2);
    EXPECT_EQ(outcome.failures()[2].times, 1);
    EXPECT_FALSE(outcome.ok());
}

// What was expected and what came stand one under the other, in either language.
TEST(Outcome, AlignsWhatWasExpectedWithWhatCame) {
    for (const Language language : {Language::German, Language::English}) {
        Outcome outcome;
        outcome.Differs("x", "1", "2", language);
        const std::vector<std::string>& lines = outcome.failures()[0].lines;
        const auto valueAt = [](const std::string& line) {
            std::size_t characters = 0;
            for (std::size_t i = 0; i < line.rfind(' ') + 1; ++i) characters += (line[i] & 0xC0) != 0x80;
            return characters;
        };
        EXPECT_EQ(valueAt(lines[1]), valueAt(lines[2])) << lines[1] << " / " << lines[2];
    }
}

// A known limit is no failure and no pass: its own verdict, once per kind,
// below a failure or a check not checked.
TEST(Outcome, TellsAKnownLimitApartAndKeepsTheFirstOfEachKind) {
    Outcome outcome;
    outcome.Limit({LimitKind::Names, "a", "b"});
    outcome.Limit({LimitKind::Names, "c", "d"});
    EXPECT_EQ(outcome.verdict(), Outcome::Verdict::KnownLimit);
    EXPECT_TRUE(outcome.ok());
    Outcome more;
    more.Limit({LimitKind::TimeFormat, "07:05:09", "07:05"});
    more.NotChecked("too long");
    outcome.Take(more);
    ASSERT_EQ(outcome.limits().size(), 2u);
    EXPECT_EQ(outcome.limits()[0].component, "a");
    EXPECT_EQ(outcome.limits()[1].kind, LimitKind::TimeFormat);
    EXPECT_EQ(outcome.verdict(), Outcome::Verdict::NotChecked);
    outcome.Fail("x");
    EXPECT_EQ(outcome.verdict(), Outcome::Verdict::Failed);
    EXPECT_EQ(outcome.cause(), Cause::Module);
}

TEST(Outcome, IsNotCheckedOnlyWithoutAFailure) {
    Outcome outcome;
    EXPECT_EQ(outcome.verdict(), Outcome::Verdict::Passed);
    outcome.NotChecked("too long");
    EXPECT_EQ(outcome.verdict(), Outcome::Verdict::NotChecked);
    EXPECT_TRUE(outcome.ok());
    outcome.Fail("a");
    EXPECT_EQ(outcome.verdict(), Outcome::Verdict::Failed);
}

// The component takes line files in folders as long as the system's wide
// paths allow, with room for an archive copy's longest name; a check that
// would give it a longer one is not checked.
TEST(LineFilePath, IsTooLongPastTheComponentsLongestFolder) {
    const std::string folder = "C:\\" + std::string(kLongestLineFileFolder - 4, 'o') + "\\";
    ASSERT_EQ(folder.size(), kLongestLineFileFolder);
    EXPECT_EQ(LineFilePath(folder, "liste.txt"), folder + "liste.txt");
    EXPECT_THROW(LineFilePath(folder + "o", "liste.txt"), FolderTooLong);
    EXPECT_EQ(LineFilePath("C:\\Daten", "liste.txt"), "C:\\Daten\\liste.txt");
}

// An archive copy is known by its form, whatever date the regional
// settings give it; its copy number and its time are read from the end.
TEST(ArchiveCopyOf, FindsACopyOfTheLineFileByItsFormWhateverItsDate) {
    struct Case {
        const char* name;
        bool copy;
        const char* date;
        const char* time;
        int number;
    };
    const Case cases[] = {
        {"liste_bak_4. M\xE4r 2026_07.05.10.txt", true, "4. M\xE4r 2026", "07.05.10", 1},
        {"liste_bak_4.3.2026_07.05.09_2.txt", true, "4.3.2026", "07.05.09", 2},
        {"liste_bak_Mittwoch, 4. M\xE4rz 2026_19.45.30_100.txt", true, "Mittwoch, 4. M\xE4rz 2026", "19.45.30", 100},
        {"liste_bak_2026_12_07.05.09.txt", true, "2026_12", "07.05.09", 1},
        {"liste_bak__07.05.09.txt", true, "", "07.05.09", 1},
        {"liste.txt", false, "", "", 0},
        {"~liste.txt.tmp", false, "", "", 0},
        {"andere_bak_4.3.2026_07.05.09.txt", false, "", "", 0},
        {"liste_bak_4.3.2026_7.05.09.txt", false, "", "", 0},
        {"liste_bak_4.3.2026_07.05.09_02.txt", false, "", "", 0},
        {"liste_bak_4.3.2026_07.05.09.log", false, "", "", 0},
    };
    for (const Case& c : cases) {
        const std::optional<expected::ArchiveCopy> copy = expected::ArchiveCopyOf("liste.txt", c.name);
        ASSERT_EQ(copy.has_value(), c.copy) << c.name;
        if (!copy) continue;
        EXPECT_EQ(copy->date, c.date) << c.name;
        EXPECT_EQ(copy->time, c.time) << c.name;
        EXPECT_EQ(copy->number, c.number) << c.name;
        EXPECT_EQ(expected::ArchiveNameOf("liste.txt", copy->date, copy->time, copy->number), c.name);
    }
}

// No "%1" of the system's text is left: the file it is about stands there.
TEST(SystemErrorText, FillsThePlaceForTheFile) {
    for (const Language language : {Language::German, Language::English}) {
        const std::string named = SystemErrorText(ERROR_BAD_EXE_FORMAT, language, "Merkzeilenbank_t.dll");
        EXPECT_EQ(named.find('%'), std::string::npos) << named;
        EXPECT_NE(named.find("Merkzeilenbank_t.dll"), std::string::npos) << named;
        const std::string unnamed = SystemErrorText(ERROR_BAD_EXE_FORMAT, language);
        EXPECT_NE(unnamed.find(Say(texts::kTheFile, language)), std::string::npos) << unnamed;
    }
}

// The start of an image as a linker writes it: "MZ", the offset of the PE
// header at 0x3C, "PE\0\0", the machine and, 18 bytes into the file header,
// its characteristics.
std::string Image(std::uint16_t machine, std::uint16_t characteristics) {
    std::string bytes(0x80 + 24, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    const std::uint32_t at = 0x80;
    std::memcpy(&bytes[0x3C], &at, 4);
    std::memcpy(&bytes[at], "PE\0\0", 4);
    std::memcpy(&bytes[at + 4], &machine, 2);
    std::memcpy(&bytes[at + 4 + 18], &characteristics, 2);
    return bytes;
}

TEST(InspectModuleBytes, TellsADllForA32BitHostFromEveryOtherFile) {
    constexpr std::uint16_t kI386 = 0x014C, kX64 = 0x8664, kDll = 0x2000, kExecutable = 0x0002;
    struct Case {
        const char* name;
        std::string bytes;
        ModuleFileKind kind;
    };
    const Case cases[] = {
        {"32-bit DLL", Image(kI386, kDll | kExecutable), ModuleFileKind::Dll},
        {"empty", "", ModuleFileKind::Empty},
        {"text", "Das ist keine DLL, nur ein Text, der so hei\xDFt.\r\n" + std::string(100, 'x'),
         ModuleFileKind::NoImage},
        {"MZ alone", "MZ" + std::string(100, '\0'), ModuleFileKind::NoImage},
        {"PE header past the end", Image(kI386, kDll).substr(0, 0x82), ModuleFileKind::NoImage},
        {"64-bit DLL", Image(kX64, kDll | kExecutable), ModuleFileKind::OtherMachine},
        {"32-bit program", Image(kI386, kExecutable), ModuleFileKind::Program},
    };
    for (const Case& c : cases) EXPECT_EQ(InspectModuleBytes(c.bytes).kind, c.kind) << c.name;
    EXPECT_EQ(MachineName(InspectModuleBytes(Image(kX64, kDll)).machine), "x64");
}

// The package's DLL is known by its SHA-256; another module by what tells it apart.
TEST(PackageIdentify, TellsThePackagesDllFromAnOldOrAnotherBuild) {
    const std::string version = package::Version() + ".0";
    EXPECT_TRUE(package::Identify(version, package::kDllSha256, Language::English).own);
    const package::Identity old = package::Identify("1.0.0.0", std::string(64, '0'), Language::English);
    EXPECT_FALSE(old.own);
    EXPECT_NE(old.why.find("1.0.0.0"), std::string::npos) << old.why;
    const package::Identity none = package::Identify("", std::string(64, '0'), Language::German);
    EXPECT_NE(none.why.find("ohne Versionsangabe"), std::string::npos) << none.why;
    const package::Identity rebuilt = package::Identify(version, std::string(64, '0'), Language::English);
    EXPECT_FALSE(rebuilt.own);
    EXPECT_NE(rebuilt.why.find("another SHA-256"), std::string::npos) << rebuilt.why;
}

// Under code page 1252 (the tests' Wine prefixes), a Polish L with stroke has no place.
TEST(InSystemCodePage, FindsTheFirstCharacterTheCodePageHasNot) {
    ASSERT_EQ(GetACP(), 1252u);
    std::string foreign;
    EXPECT_EQ(InSystemCodePage(L"C:\\\u00DCbung Gr\u00F6\u00DFe\\Daten \u00E4\u00F6\u00FC \u00DF", foreign),
              std::optional<std::string>("C:\\\xDC"
                                         "bung Gr\xF6\xDF"
                                         "e\\Daten \xE4\xF6\xFC \xDF"));
    EXPECT_EQ(InSystemCodePage(L"C:\\\u0141ukasz\\\u0142", foreign), std::nullopt);
    EXPECT_EQ(foreign, "\xC5\x81");
    EXPECT_EQ(InSystemCodePage(L"C:\\Users\\\U0001F600", foreign), std::nullopt);
    EXPECT_EQ(foreign, "\xF0\x9F\x98\x80");
}

// A program that a zip file's double-click unpacked lies below the folder
// for temporary files, in whatever case or form of its name.
TEST(LiesBelow, TellsAPathInAFolderFromOneBesideIt) {
    EXPECT_TRUE(LiesBelow(L"C:\\Users\\A\\Temp\\Temp1_p.zip\\p\\", L"C:\\Users\\A\\Temp\\"));
    EXPECT_TRUE(LiesBelow(L"c:\\users\\a\\TEMP\\x\\", L"C:\\Users\\A\\Temp"));
    EXPECT_FALSE(LiesBelow(L"C:\\Users\\A\\Temporary\\x\\", L"C:\\Users\\A\\Temp\\"));
    EXPECT_FALSE(LiesBelow(L"C:\\Simulation\\", L"C:\\Users\\A\\Temp\\"));
    EXPECT_FALSE(LiesBelow(L"C:\\Simulation\\", L""));
}

TEST(WorkFolderRefusal, SaysThatTheComponentCannotWriteWhereTheUserMayNot) {
    const std::string denied =
        AsPrinted(WorkFolderRefusal("C:\\Gesch\xFCtzt\\", ERROR_ACCESS_DENIED, Language::German));
    EXPECT_NE(denied.find("C:\\Gesch\xC3\xBCtzt\\"), std::string::npos) << denied;
    EXPECT_NE(denied.find("Zeilendateien"), std::string::npos) << denied;
    EXPECT_EQ(denied.find("(Fehler 5)"), std::string::npos) << denied;
    const std::string other = AsPrinted(WorkFolderRefusal("C:\\Daten\\", ERROR_DISK_FULL, Language::English));
    EXPECT_NE(other.find("No folder can be made in C:\\Daten\\"), std::string::npos) << other;
}

}  // namespace
}  // namespace mzb::check
