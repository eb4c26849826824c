// Every change gives the file the same bytes whichever way it goes: in
// place where the lines it keeps stand in the file as a rewrite writes
// them, but perhaps for the last one's line end (every change of a file in
// the written form, every line ended by CR LF and nothing else), written
// anew for the rest. Each case runs both on the system's files and where
// nothing can be opened in place, which rewrites as every change did
// before.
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
    // A kept line would lose its bytes behind the first LF: an add rewrites.
    {"line feeds only", "T\na\n"s, "T\r\na\r\nnew\r\n"s, Way::Rewritten, "T\r\n"s, Way::InPlace},
    {"a line feed alone amid the lines", "T\r\na\nb\r\n"s, "T\r\na\r\nb\r\nnew\r\n"s, Way::Rewritten, "T\r\na\r\n"s,
     Way::InPlace},
    // What a program that writes lines with LF alone leaves behind an add.
    {"a last line ended by a line feed alone", "T\r\na\r\nb\n"s, "T\r\na\r\nb\r\nnew\r\n"s, Way::InPlace, "T\r\na\r\n"s,
     Way::InPlace},
    {"a lone carriage return", "T\r\na\rb\r\n"s, "T\r\na\r\nb\r\nnew\r\n"s, Way::Rewritten, "T\r\na\r\n"s,
     Way::InPlace},
    {"a carriage return at the end", "T\r\na\r"s, "T\r\na\r\nnew\r\n"s, Way::InPlace, "T\r\n"s, Way::InPlace},
    // What a power cut during an add may leave: a part of its line.
    {"no line end on the last line", "T\r\na\r\npa"s, "T\r\na\r\npa\r\nnew\r\n"s, Way::InPlace, "T\r\na\r\n"s,
     Way::InPlace},
    {"zero bytes at the end", "T\r\na\r\n\0\0\0"s, "T\r\na\r\n\0\0\0\r\nnew\r\n"s, Way::InPlace, "T\r\na\r\n"s,
     Way::InPlace},
    {"a zero byte in a line", "T\r\na\0b\r\n"s, "T\r\na\0b\r\nnew\r\n"s, Way::InPlace, "T\r\n"s, Way::InPlace},
    {"an empty file", ""s, "new\r\n"s, Way::InPlace, ""s, Way::Untouched},
    {"the title line only", "T\r\n"s, "T\r\nnew\r\n"s, Way::InPlace, "T\r\n"s, Way::Untouched},
    {"the title line without a line end", "T"s, "T\r\nnew\r\n"s, Way::InPlace, "T\r\n"s, Way::InPlace},
    {"the title line ended by a line feed", "T\n"s, "T\r\nnew\r\n"s, Way::InPlace, "T\r\n"s, Way::InPlace},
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
// its entry on a line of its own, in place, and from then on the file is in
// the written form again.
TEST(FileForms, AfterAPartOfALineTheNextAddsGoInPlace) {
    const ScratchFolder folder;
    folder.Write("line.txt", "T\r\na\r\nhalf an ent");
    testing::RecordingSystem files;
    Add(files, folder.Path("line.txt"));
    EXPECT_EQ(WayOf(files), Way::InPlace);
    files.ForgetCalls();
    Add(files, folder.Path("line.txt"));
    EXPECT_EQ(WayOf(files), Way::InPlace);
    EXPECT_EQ(folder.Read("line.txt"), "T\r\na\r\nhalf an ent\r\nnew\r\nnew\r\n");
}

// Another program that holds the file for a moment (a scanner, an indexer)
// is waited out by the open in place within the step's budget: the add
// still goes in place, not the way of a file that cannot be opened so.
TEST(FileForms, TheOpenInPlaceWaitsOutABriefHolder) {
    const ScratchFolder folder;
    folder.Write("line.txt", "T\r\na\r\n");
    const platform::Status held = platform::Status::Failure(FailingSystem::kInjectedCode, platform::FailureKind::InUse);
    FailingSystem holder(platform::OperatingSystem(), {Call<&System::OpenInPlace>, 1, 3, held});
    testing::RecordingSystem files(holder);
    Add(files, folder.Path("line.txt"));
    EXPECT_EQ(files.Calls(Call<&System::OpenInPlace>), 4);
    EXPECT_EQ(WayOf(files), Way::InPlace);
    EXPECT_EQ(folder.Read("line.txt"), "T\r\na\r\nnew\r\n");
}

// A reset and an add at the limit keep the title line alone of the file,
// and the copy holds the rest: both go in place, whatever the form.
struct ArchiveCase {
    const char* name;
    std::string before;
    std::string copy;        // the archive copy: the lines as read, in the written form
    std::string afterReset;  // the title line
};

const ArchiveCase kArchives[] = {
    {"written form", "T\r\na\r\nb\r\n"s, "T\r\na\r\nb\r\n"s, "T\r\n"s},
    {"line feeds only", "T\na\nb\n"s, "T\r\na\r\nb\r\n"s, "T\r\n"s},
    {"a carriage return after the title", "T\ra"s, "T\r\na\r\n"s, "T\r\n"s},
    {"no line end on the last line", "T\r\na\r\npa"s, "T\r\na\r\npa\r\n"s, "T\r\n"s},
};

void PrintTo(const ArchiveCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* kCopy = "line_bak_05.01.2024_08.05.07.txt";

void Reset(platform::System& files, const std::string& path) {
    platform::WaitBudget budget(files);
    ArchiveAndClear(files, path, testing::January5At(8, 5, 7), testing::GermanSettings(), budget).lines.Count();
}

void AddAtTheLimit(platform::System& files, const std::string& path) {
    platform::WaitBudget budget(files);
    AppendEntry(files, path, 2, NewEntry{"new", ""}, testing::January5At(8, 5, 7), testing::GermanSettings(), budget)
        .lines.Count();
}

class ArchiveFormTest : public ::testing::TestWithParam<ArchiveCase> {
protected:
    void Check(const Operation& operation, const std::string& expected) {
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(inPlace ? "in place" : "where nothing opens in place");
            const ScratchFolder folder;
            folder.Write("line.txt", GetParam().before);
            FailingSystem failing;
            if (!inPlace) failing.Plan({Call<&System::OpenInPlace>, 1, FailingSystem::kForever});
            testing::RecordingSystem files(failing);
            operation(files, folder.Path("line.txt"));
            EXPECT_EQ(folder.Read("line.txt"), expected);
            EXPECT_EQ(folder.Read(kCopy), GetParam().copy);
            EXPECT_EQ(folder.Names(), (std::vector<std::string>{"line.txt", kCopy}));
            EXPECT_EQ(WayOf(files), inPlace ? Way::InPlace : Way::Rewritten);
        }
    }
};

TEST_P(ArchiveFormTest, AResetGivesTheBytesOfARewrite) { Check(Reset, GetParam().afterReset); }

TEST_P(ArchiveFormTest, AnAddAtTheLimitGivesTheBytesOfARewrite) {
    Check(AddAtTheLimit, GetParam().afterReset + "new\r\n");
}

INSTANTIATE_TEST_SUITE_P(LineFile, ArchiveFormTest, ::testing::ValuesIn(kArchives),
                         [](const auto& info) { return testing::CaseName(info.param.name); });

}  // namespace
}  // namespace mzb::linefile
