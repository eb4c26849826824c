// An add or a remove gives the file the same bytes whichever way it goes:
// in place for a file in the written form (every line ended by CR LF,
// nothing else), written anew for every other form. Each case runs both on
// the system's files and where nothing can be opened in place, which
// rewrites as every change did before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "linefile/operations.h"
#include "support/case_name.h"
#include "support/failing_system.h"
#include "support/recording_system.h"
#include "support/scratch_folder.h"
#include "support/test_settings.h"

namespace mzb::linefile {
namespace {

using namespace std::string_literals;
using platform::System;
using testing::Call;
using testing::FailingSystem;
using testing::ScratchFolder;

enum class Way { InPlace, Rewritten, Untouched };

struct FormCase {
    const char* name;
    std::string before;
    std::string afterAdd;
    Way addWay;
    std::string afterRemove;
    Way removeWay;
};

const FormCase kForms[] = {
    {"written form", "T\r\na\r\n"s, "T\r\na\r\nnew\r\n"s, Way::InPlace, "T\r\n"s, Way::InPlace},
    {"line feeds only", "T\na\n"s, "T\r\na\r\nnew\r\n"s, Way::Rewritten, "T\r\n"s, Way::Rewritten},
    {"a lone carriage return", "T\r\na\rb\r\n"s, "T\r\na\r\nb\r\nnew\r\n"s, Way::Rewritten, "T\r\na\r\n"s,
     Way::Rewritten},
    {"a carriage return at the end", "T\r\na\r"s, "T\r\na\r\nnew\r\n"s, Way::Rewritten, "T\r\n"s, Way::Rewritten},
    // What a power cut during an add may leave: a part of its line.
    {"no line end on the last line", "T\r\na\r\npa"s, "T\r\na\r\npa\r\nnew\r\n"s, Way::Rewritten, "T\r\na\r\n"s,
     Way::Rewritten},
    {"zero bytes at the end", "T\r\na\r\n\0\0\0"s, "T\r\na\r\n\0\0\0\r\nnew\r\n"s, Way::Rewritten, "T\r\na\r\n"s,
     Way::Rewritten},
    {"a zero byte in a line", "T\r\na\0b\r\n"s, "T\r\na\0b\r\nnew\r\n"s, Way::InPlace, "T\r\n"s, Way::InPlace},
    {"an empty file", ""s, "new\r\n"s, Way::InPlace, ""s, Way::Untouched},
    {"the title line only", "T\r\n"s, "T\r\nnew\r\n"s, Way::InPlace, "T\r\n"s, Way::Untouched},
    {"the title line without a line end", "T"s, "T\r\nnew\r\n"s, Way::Rewritten, "T\r\n"s, Way::Rewritten},
};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

using Operation = std::function<void(platform::System&, const std::string&)>;

void Add(platform::System& files, const std::string& path) {
    platform::WaitBudget budget(files);
    AppendEntry(files, path, 0, NewEntry{"new", ""}, testing::January5At(8, 5, 7), testing::GermanSettings(), budget)
        .lines.Count();
}

void Remove(platform::System& files, const std::string& path) {
    platform::WaitBudget budget(files);
    RemoveLastEntry(files, path, budget).lines.Count();
}

Way WayOf(const testing::RecordingSystem& files) {
    if (files.Calls(Call<&System::MoveOver>) > 0) return Way::Rewritten;
    if (files.Calls(Call<&System::WriteAt>) + files.Calls(Call<&System::CutAt>) > 0) return Way::InPlace;
    return Way::Untouched;
}

class FileFormTest : public ::testing::TestWithParam<FormCase> {
protected:
    // The operation on a fresh copy of the case's file: its bytes afterwards
    // and the way it went.
    std::pair<std::string, Way> Run(const Operation& operation, platform::System& inner) {
        const ScratchFolder folder;
        folder.Write("line.txt", GetParam().before);
        testing::RecordingSystem files(inner);
        operation(files, folder.Path("line.txt"));
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"line.txt"});
        return {folder.Read("line.txt"), WayOf(files)};
    }

    void Check(const Operation& operation, const std::string& expected, Way way) {
        const auto [bytes, taken] = Run(operation, platform::OperatingSystem());
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(taken, way);
        FailingSystem noneInPlace(platform::OperatingSystem(),
                                  {Call<&System::OpenInPlace>, 1, FailingSystem::kForever});
        const auto [rewritten, rewrite] = Run(operation, noneInPlace);
        EXPECT_EQ(rewritten, bytes);
        EXPECT_EQ(rewrite, Way::Rewritten);
    }
};

TEST_P(FileFormTest, AnAddGivesTheBytesOfARewrite) { Check(Add, GetParam().afterAdd, GetParam().addWay); }

TEST_P(FileFormTest, ARemoveGivesTheBytesOfARewrite) { Check(Remove, GetParam().afterRemove, GetParam().removeWay); }

INSTANTIATE_TEST_SUITE_P(LineFile, FileFormTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return testing::CaseName(info.param.name); });

// The next add after a power cut that left a part of an add's line puts
// its entry on a line of its own, and from then on the file is in the
// written form again.
TEST(FileForms, AfterAPartOfALineTheNextAddsGoInPlaceAgain) {
    const ScratchFolder folder;
    folder.Write("line.txt", "T\r\na\r\nhalf an ent");
    testing::RecordingSystem files;
    Add(files, folder.Path("line.txt"));
    EXPECT_EQ(WayOf(files), Way::Rewritten);
    files.ForgetCalls();
    Add(files, folder.Path("line.txt"));
    EXPECT_EQ(WayOf(files), Way::InPlace);
    EXPECT_EQ(folder.Read("line.txt"), "T\r\na\r\nhalf an ent\r\nnew\r\nnew\r\n");
}

}  // namespace
}  // namespace mzb::linefile
