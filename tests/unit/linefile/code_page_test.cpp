// Path texts that name no file, under the code page of the locale the test
// runs in (one run per code page, each in the Wine prefix of its locale): a
// byte sequence the code page cannot read (a lone lead byte of a
// double-byte code page) and a colon anywhere but after a drive letter. Each
// is refused, by the first step's create and by a change, with the system's
// reason for an invalid name, and no file is made: nothing falls back to
// another reading of the text, which would write a file of another name.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/messages.h"
#include "linefile/line_file.h"
#include "linefile/operations.h"
#include "platform/system.h"
#include "support/error_of.h"
#include "support/scratch_folder.h"

namespace mzb::linefile {
namespace {

using testing::ErrorOf;
using testing::ScratchFolder;

struct PathText {
    std::string name;  // below the scratch folder
    DWORD reason;      // the system's code the messages give
};

// What each code page cannot read: a lead byte at the end of a name or
// before a period (no trail byte in any of them); LPT² and COM¹ of
// Windows-1252, whose superscripts are lead bytes there.
std::vector<PathText> UnreadableIn(UINT codePage) {
    const std::vector<std::string> leads = [&]() -> std::vector<std::string> {
        switch (codePage) {
        case 932: return {"\x81", "\x9F", "\xE0", "\xFC"};
        case 936: return {"\x81", "\xB2", "\xFE"};
        case 949: return {"\x81", "\xB0", "\xFE"};
        case 950: return {"\x81", "\xA4", "\xFE"};
        default: return {};
        }
    }();
    std::vector<PathText> texts;
    for (const std::string& lead : leads) {
        texts.push_back({"line" + lead, ERROR_INVALID_NAME});
        texts.push_back({"line" + lead + ".txt", ERROR_INVALID_NAME});
    }
    if (codePage == 936) {
        for (const char* device : {"LPT\xB2", "COM\xB9", "LPT\xB3.log", "COM\xB9.txt"}) {
            texts.push_back({device, ERROR_INVALID_NAME});
        }
    }
    return texts;
}

// A colon in every place but after the drive letter.
std::vector<PathText> WithColons() {
    std::vector<PathText> texts;
    for (const char* name : {":line.txt", "li:ne.txt", "line:.txt", "line.txt:", "line.txt:stream", "line.txt::$DATA",
                             "sub:\\line.txt", "MerkzeilenbankD:Liste.txt"}) {
        texts.push_back({name, ERROR_INVALID_NAME});
    }
    return texts;
}

std::string SystemText(DWORD code) { return platform::OperatingSystem().ErrorText(platform::Status::Failure(code)); }

TEST(CodePage, IsOneOfTheTable) {
    const UINT codePage = GetACP();
    EXPECT_TRUE(codePage == 1252 || !UnreadableIn(codePage).empty()) << "run under code page " << codePage;
}

// The first step's create and a change of the file, for every text: the
// message shows the text as it was given, and the folder stays empty.
TEST(CodePage, EveryTextThatNamesNoFileIsRefused) {
    std::vector<PathText> texts = UnreadableIn(GetACP());
    for (const PathText& colon : WithColons()) texts.push_back(colon);
    platform::System& files = platform::OperatingSystem();
    for (const PathText& text : texts) {
        const ScratchFolder folder;
        folder.MakeFolder("sub");
        const std::string path = folder.Root() + "\\" + text.name;
        SCOPED_TRACE(path);
        const std::string reason = SystemText(text.reason);
        const std::string create = ErrorOf([&] {
            platform::WaitBudget budget(files);
            (void)EnsureAndReadLines(files, path, budget);
        });
        EXPECT_EQ(create, messages::CannotCreate(path, reason).what());
        const std::string remove = ErrorOf([&] {
            platform::WaitBudget budget(files);
            (void)RemoveLastEntry(files, path, budget);
        });
        EXPECT_TRUE(remove == messages::CannotOpen(path, reason).what() ||
                    remove == messages::CannotCreate(path, reason).what())
            << remove;
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"sub"});
        EXPECT_TRUE(std::filesystem::is_empty(folder.Root() + "\\sub"));
    }
}

}  // namespace
}  // namespace mzb::linefile
