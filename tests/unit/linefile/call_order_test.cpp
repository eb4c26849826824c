// The orderings of a change's calls that decide what a power cut, a crash or
// another process can see, one row each, checked on the calls that every
// change the row is about makes on the system's files. A call on a handle
// counts as made on the file that the handle was opened for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "linefile/line_file.h"
#include "linefile/operations.h"
#include "support/case_name.h"
#include "support/recording_system.h"
#include "support/scratch_folder.h"
#include "support/test_settings.h"

namespace mzb::linefile {
namespace {

using platform::System;
using testing::Call;
using testing::RecordingSystem;
using testing::ScratchFolder;
using testing::SystemCall;

enum class Change { AddInPlace, RemoveInPlace, AddRewritten, AddAtTheLimit, Reset, ResetOfLineFeeds, Create };

struct ChangeCase {
    const char* name;
    std::optional<std::string> before;  // nothing: no file yet
};

ChangeCase CaseOf(Change change) {
    switch (change) {
    case Change::AddInPlace: return {"an add in place", "T\r\na\r\n"};
    case Change::RemoveInPlace: return {"a remove in place", "T\r\na\r\n"};
    case Change::AddRewritten: return {"an add to a file of line feeds", "T\na\n"};
    case Change::AddAtTheLimit: return {"an add at the limit", "T\r\na\r\n"};
    case Change::Reset: return {"a reset", "T\r\na\r\n"};
    // Cut behind the title, whose line end is then written anew.
    case Change::ResetOfLineFeeds: return {"a reset of a file of line feeds", "T\na\n"};
    case Change::Create: return {"the first step's create", std::nullopt};
    }
    return {};
}

void Make(Change change, System& files, const std::string& path) {
    platform::WaitBudget budget(files);
    const platform::LocalTime reading = testing::January5At(8, 5, 7);
    const stamp::DateTimeSettings settings = testing::GermanSettings();
    switch (change) {
    case Change::AddInPlace:
    case Change::AddRewritten: AppendEntry(files, path, 0, {"new", ""}, reading, settings, budget).lines.Count(); break;
    case Change::RemoveInPlace: RemoveLastEntry(files, path, budget).lines.Count(); break;
    case Change::AddAtTheLimit:
        AppendEntry(files, path, 2, {"new", ""}, reading, settings, budget).lines.Count();
        break;
    case Change::Reset:
    case Change::ResetOfLineFeeds: ArchiveAndClear(files, path, reading, settings, budget).lines.Count(); break;
    case Change::Create: EnsureAndReadLines(files, path, budget); break;
    }
}

// The file a call is made on.
enum class File { Line, Temporary, Copy, Turn, None };

std::ostream& operator<<(std::ostream& out, File file) {
    const char* const names[] = {"line", "temporary", "copy", "turn", "-"};
    return out << names[static_cast<int>(file)];
}

File FileNamed(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name == "line.txt") return File::Line;
    if (name == "~line.txt.tmp") return File::Temporary;
    if (name.find("_bak_") != std::string::npos) return File::Copy;
    return File::None;
}

using Log = std::vector<RecordingSystem::Record>;

std::vector<File> FilesOf(const Log& log) {
    std::vector<File> files;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const RecordingSystem::Record& record = log[i];
        File file = FileNamed(record.path);
        if (record.call == Call<&System::WaitForTurn> || record.call == Call<&System::EndTurn>) {
            file = File::Turn;
        } else if (!record.opened && record.handle.value != platform::FileHandle{}.value) {
            file = File::None;
            for (std::size_t j = i; j-- > 0;) {
                if (log[j].opened && log[j].handle.value == record.handle.value) {
                    file = files[j];
                    break;
                }
            }
        }
        files.push_back(file);
    }
    return files;
}

// Calls of these kinds on these files; no kinds: a call of any kind.
struct Step {
    std::vector<SystemCall> calls;
    std::vector<File> files;
};

Step On(File file, std::vector<SystemCall> calls) { return {std::move(calls), {file}}; }
const Step kAnyCallOnAFile{{}, {File::Line, File::Temporary, File::Copy}};

bool Matches(const Step& step, SystemCall call, File file) {
    const bool kind = step.calls.empty() || std::find(step.calls.begin(), step.calls.end(), call) != step.calls.end();
    return kind && std::find(step.files.begin(), step.files.end(), file) != step.files.end();
}

std::string Describe(const Step& step) {
    std::ostringstream text;
    if (step.calls.empty()) text << "any call";
    for (std::size_t i = 0; i < step.calls.size(); ++i) text << (i > 0 ? "/" : "") << step.calls[i];
    text << " on the ";
    for (std::size_t i = 0; i < step.files.size(); ++i) text << (i > 0 ? "/" : "") << step.files[i];
    return text.str();
}

enum class Rule {
    InOrder,  // every call of a step comes before every call of the next, and each step has some
    Between,  // a call of the second of three steps after the last call of the first and before any of the third
    Once,     // one call of the step
    Never,    // no call of the step
};

struct Ordering {
    const char* what;
    std::vector<Change> changes;
    Rule rule;
    std::vector<Step> steps;
};

std::vector<std::size_t> Matching(const Step& step, const Log& log, const std::vector<File>& files) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (Matches(step, log[i].call, files[i])) found.push_back(i);
    }
    return found;
}

// How the calls break the row; nothing when they keep it.
std::optional<std::string> Broken(const Ordering& row, const Log& log) {
    const std::vector<File> files = FilesOf(log);
    switch (row.rule) {
    case Rule::Once:
    case Rule::Never: {
        const std::size_t wanted = row.rule == Rule::Once ? 1 : 0;
        const std::size_t count = Matching(row.steps.front(), log, files).size();
        if (count == wanted) return std::nullopt;
        return std::to_string(count) + " of " + Describe(row.steps.front());
    }
    case Rule::Between: {
        const std::vector<std::size_t> first = Matching(row.steps[0], log, files);
        const std::vector<std::size_t> middle = Matching(row.steps[1], log, files);
        const std::vector<std::size_t> last = Matching(row.steps[2], log, files);
        if (first.empty() || last.empty()) return "no " + Describe(row.steps[first.empty() ? 0 : 2]);
        const bool between = std::any_of(middle.begin(), middle.end(),
                                         [&](std::size_t at) { return at > first.back() && at < last.front(); });
        if (between) return std::nullopt;
        return "no " + Describe(row.steps[1]) + " after " + Describe(row.steps[0]) + " and before " +
               Describe(row.steps[2]);
    }
    case Rule::InOrder:
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            const std::vector<std::size_t> these = Matching(row.steps[i], log, files);
            if (these.empty()) return "no " + Describe(row.steps[i]);
            if (i == 0) continue;
            const std::vector<std::size_t> earlier = Matching(row.steps[i - 1], log, files);
            if (earlier.back() > these.front()) {
                return Describe(row.steps[i - 1]) + " after " + Describe(row.steps[i]);
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string Listed(const Log& log) {
    const std::vector<File> files = FilesOf(log);
    std::ostringstream text;
    for (std::size_t i = 0; i < log.size(); ++i) text << "\n  " << log[i].call << " (" << files[i] << ")";
    return text.str();
}

const SystemCall kCreateNew = Call<&System::CreateNew>;
const SystemCall kWrite = Call<&System::Write>;
const SystemCall kFlush = Call<&System::Flush>;
const SystemCall kMoveOver = Call<&System::MoveOver>;
const SystemCall kClose = Call<&System::Close>;
const SystemCall kReadAll = Call<&System::ReadAll>;

const SystemCall kCutAt = Call<&System::CutAt>;
const SystemCall kWriteAt = Call<&System::WriteAt>;

const std::vector<Change> kEveryChange = {Change::AddInPlace,    Change::RemoveInPlace, Change::AddRewritten,
                                          Change::AddAtTheLimit, Change::Reset,         Change::ResetOfLineFeeds,
                                          Change::Create};
const std::vector<Change> kRewrites = {Change::AddRewritten, Change::Create};
const std::vector<Change> kArchives = {Change::AddAtTheLimit, Change::Reset, Change::ResetOfLineFeeds};
// The changes that only write or only cut in place.
const std::vector<Change> kEndOnly = {Change::AddInPlace, Change::RemoveInPlace, Change::Reset};
const std::vector<Change> kInPlace = {Change::AddInPlace, Change::RemoveInPlace, Change::AddAtTheLimit, Change::Reset,
                                      Change::ResetOfLineFeeds};

const Ordering kOrderings[] = {
    // No other process sees anything between the read and the last write.
    {"the hold before the file is looked at",
     kEveryChange,
     Rule::InOrder,
     {On(File::Temporary, {kCreateNew}), On(File::Line, {Call<&System::OpenInPlace>, kReadAll,
                                                         Call<&System::ReadWholeFile>, Call<&System::AttributesOf>})}},
    {"the turn before the hold",
     kEveryChange,
     Rule::InOrder,
     {On(File::Turn, {Call<&System::WaitForTurn>}), On(File::Temporary, {kCreateNew})}},
    // A waiting host of this machine gets the file only once it is let go.
    {"the turn given back last",
     kEveryChange,
     Rule::InOrder,
     {kAnyCallOnAFile, On(File::Turn, {Call<&System::EndTurn>})}},
    // A power cut after the move cannot leave a file without its content.
    {"the new content on the disk before it takes the file's place",
     kRewrites,
     Rule::InOrder,
     {On(File::Temporary, {kWrite}), On(File::Temporary, {kFlush}), On(File::Temporary, {kMoveOver})}},
    {"the old file's attributes before it is replaced",
     {Change::AddRewritten},
     Rule::InOrder,
     {On(File::Temporary, {Call<&System::KeepAttributes>}), On(File::Temporary, {kMoveOver})}},
    // A power cut after the step cannot bring back the file it replaced.
    {"the move on the disk before the change returns",
     kRewrites,
     Rule::InOrder,
     {On(File::Temporary, {kMoveOver}), On(File::Temporary, {Call<&System::FlushMove>}),
      On(File::Temporary, {kClose})}},
    // No file held open can be replaced.
    {"a file read in place let go before it is replaced",
     {Change::AddRewritten},
     Rule::InOrder,
     {On(File::Line, {kReadAll}), On(File::Line, {kClose}), On(File::Temporary, {kMoveOver})}},
    // An archive copy counts once it is whole, and stays only once the line
    // file no longer holds what it holds. The cut is made in place, which a
    // viewer of the file does not keep out as it keeps out a replace.
    {"the copy whole on the disk before the line file is cut, and kept only once the cut is on the disk",
     kArchives,
     Rule::InOrder,
     {On(File::Copy, {kWrite}), On(File::Copy, {kFlush}), On(File::Line, {kCutAt}), On(File::Line, {kFlush}),
      On(File::Copy, {kClose})}},
    // The mark goes before the flush, which takes it to the disk too.
    {"in place: the end written and marked before its flush, through the handle of the read",
     kEndOnly,
     Rule::InOrder,
     {On(File::Line, {kReadAll}), On(File::Line, {kWriteAt, kCutAt}), On(File::Line, {Call<&System::MarkChanged>}),
      On(File::Line, {kFlush})}},
    // A power cut cannot leave new bytes amid those that were cut off.
    {"in place: the cut on the disk before anything is written where it was",
     {Change::AddAtTheLimit, Change::ResetOfLineFeeds},
     Rule::Between,
     {On(File::Line, {kCutAt}), On(File::Line, {kFlush}), On(File::Line, {kWriteAt})}},
    {"in place: the file let go before the hold",
     kInPlace,
     Rule::InOrder,
     {On(File::Line, {kFlush}), On(File::Line, {kClose}), On(File::Temporary, {Call<&System::CloseAndRemove>})}},
    // A change in place costs one flush whatever the file's size.
    {"in place: one flush", kEndOnly, Rule::Once, {{{kFlush}, {File::Line, File::Temporary}}}},
    {"in place: nothing written anew", kInPlace, Rule::Never, {{{kWrite, kMoveOver}, {File::Line, File::Temporary}}}},
};

void PrintTo(const Ordering& row, std::ostream* out) { *out << row.what; }

class CallOrderTest : public ::testing::TestWithParam<Ordering> {};

TEST_P(CallOrderTest, HoldsForEveryChangeItIsAbout) {
    for (const Change change : GetParam().changes) {
        const ChangeCase c = CaseOf(change);
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        if (c.before) folder.Write("line.txt", *c.before);
        RecordingSystem files;
        Make(change, files, folder.Path("line.txt"));
        const std::optional<std::string> broken = Broken(GetParam(), files.Log());
        EXPECT_FALSE(broken.has_value()) << *broken << Listed(files.Log());
    }
}

INSTANTIATE_TEST_SUITE_P(LineFile, CallOrderTest, ::testing::ValuesIn(kOrderings),
                         [](const auto& info) { return testing::CaseName(info.param.what); });

}  // namespace
}  // namespace mzb::linefile
