// Another process tries to add to the same line file at every call of the
// seam that an operation makes. It gets in only where the operation has let
// go of the file, so whatever it adds is never lost: it stands in the line
// file or in an archive copy, and so does everything the file held.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "linefile/line_file.h"
#include "linefile/operations.h"
#include "support/alone.h"
#include "support/case_name.h"
#include "support/forwarding_system.h"
#include "support/scratch_folder.h"
#include "support/test_settings.h"

namespace mzb::linefile {
namespace {

using testing::ScratchFolder;

const platform::LocalTime kReading = testing::January5At(8, 5, 7);

// Before every call it passes on, once the operation has begun, it adds an
// entry of its own to the line file through the system alone, when it can
// have the file at once.
class InterlopingSystem final : public testing::ForwardingSystem {
public:
    explicit InterlopingSystem(std::string lineFile) : lineFile_(std::move(lineFile)) {}

    std::vector<std::string> added;

    void Interlope() {
        if (busy_ || !armed_) return;
        busy_ = true;
        const std::string text = "other " + std::to_string(added.size() + 1);
        platform::WaitBudget noWait(inner_, 0);
        try {
            AppendEntry(inner_, lineFile_, 0, NewEntry{text, ""}, kReading, testing::GermanSettings(), noWait)
                .lines.Count();
            added.push_back(text);
        } catch (const Error&) {
            // The file is held: the other process would wait.
        }
        busy_ = false;
    }

protected:
    std::optional<platform::Status> Intercept(const testing::SeenCall& /*seen*/) override {
        Interlope();
        return std::nullopt;
    }
    // The operation's first new file is its hold: from then on the other
    // process runs beside it.
    void Opened(testing::SystemCall call, platform::FileHandle /*handle*/) override {
        armed_ = armed_ || call == testing::Call<&platform::System::CreateNew>;
    }

private:
    std::string lineFile_;
    bool busy_ = false;
    bool armed_ = false;
};

void Run(platform::System& files, const std::function<Outcome(platform::WaitBudget&)>& operation) {
    platform::WaitBudget budget(files);
    operation(budget).lines.Count();
}

struct HoldCase {
    const char* name;
    std::function<void(platform::System&, const std::string&)> operation;
    std::vector<std::string> ownLines;       // what the operation itself leaves in the files, beside the title
    std::string before = "T\r\na\r\nb\r\n";  // in the written form: changed in place
};

void Add(platform::System& files, const std::string& path, std::int32_t lineLimit) {
    Run(files, [&](auto& budget) {
        return AppendEntry(files, path, lineLimit, NewEntry{"mine", ""}, kReading, testing::GermanSettings(), budget);
    });
}

const HoldCase kCases[] = {
    {"an add", [](platform::System& files, const std::string& path) { Add(files, path, 0); }, {"a", "b", "mine"}},
    {"an add behind a part of a line",
     [](platform::System& files, const std::string& path) { Add(files, path, 0); },
     {"a", "b", "mine"},
     "T\r\na\r\nb"},
    {"an add at the limit",
     [](platform::System& files, const std::string& path) { Add(files, path, 3); },
     {"a", "b", "mine"}},
    {"a reset",
     [](platform::System& files, const std::string& path) {
         Run(files,
             [&](auto& budget) { return ArchiveAndClear(files, path, kReading, testing::GermanSettings(), budget); });
     },
     {"a", "b"}},
    {"a remove",
     [](platform::System& files, const std::string& path) {
         Run(files, [&](auto& budget) { return RemoveLastEntry(files, path, budget); });
     },
     {"a"}},
    {"a remove from line feeds",
     [](platform::System& files, const std::string& path) {
         Run(files, [&](auto& budget) { return RemoveLastEntry(files, path, budget); });
     },
     {"a"},
     "T\na\nb\n"},
};

void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class OneHoldTest : public ::testing::TestWithParam<HoldCase> {};

// Every line of the line file and its copies, below their title lines.
std::vector<std::string> EntriesOf(const ScratchFolder& folder) {
    std::vector<std::string> entries;
    for (const std::string& name : folder.Names()) {
        const LineList lines = testing::ReadLinesAlone(platform::OperatingSystem(), folder.Path(name));
        for (std::int32_t i = 1; i < lines.Count(); ++i) entries.emplace_back(lines.Line(i));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST_P(OneHoldTest, AnotherProcessGetsInOnlyWhereNothingOfItIsLost) {
    const ScratchFolder folder;
    folder.Write("line.txt", GetParam().before);
    InterlopingSystem files(folder.Path("line.txt"));
    GetParam().operation(files, folder.Path("line.txt"));
    files.Interlope();  // once more after the end, as a process that waited

    std::vector<std::string> expected = GetParam().ownLines;
    expected.insert(expected.end(), files.added.begin(), files.added.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(EntriesOf(folder), expected);
    // The other process does get in once the operation has let go.
    EXPECT_FALSE(files.added.empty());
}

INSTANTIATE_TEST_SUITE_P(LineFile, OneHoldTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testing::CaseName(info.param.name); });

}  // namespace
}  // namespace mzb::linefile
