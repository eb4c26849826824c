// The judge of failed changes among hosts at one file, as the check and the
// host use it, and the host's change calls: what it reads from a joined
// host's records and the verdict it prints.
#include "refhost/src/reporting/failed_adds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "refhost/src/reporting/change_calls.h"
#include "refhost/src/reporting/report.h"
#include "refhost/src/reporting/text_style.h"

namespace mzb::refhost {
namespace {

// Writer A's add runs from 100 to 600 ms and fails; what B and C did
// meanwhile (times in ms) decides whether the waiting was at fault.
struct FailedAddCase {
    const char* name;
    std::vector<AddCall> others;
    FailedAddCause cause;
};

AddCall Call(const char* writer, int beganMs, int endedMs, bool failed = false) {
    return {writer, std::string(writer) + std::to_string(beganMs), beganMs * 1000LL, endedMs * 1000LL, failed};
}

class JudgeFailedAddsTest : public ::testing::TestWithParam<FailedAddCase> {};

TEST_P(JudgeFailedAddsTest, FindsTheCause) {
    std::vector<AddCall> calls = GetParam().others;
    calls.push_back(Call("A", 100, 600, true));
    const std::vector<FailedAdd> judged = JudgeFailedAdds(calls);
    const auto ofA =
        std::find_if(judged.begin(), judged.end(), [](const FailedAdd& f) { return f.call.writer == "A"; });
    ASSERT_NE(ofA, judged.end());
    EXPECT_EQ(ofA->cause, GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(
    Waiting, JudgeFailedAddsTest,
    ::testing::Values(
        // One long add of each other writer in front of it: a busy machine.
        FailedAddCase{"BehindOneOfEach",
                      {Call("B", 90, 350), Call("C", 95, 610), Call("B", 351, 800)},
                      FailedAddCause::BusyMachine},
        // Two that asked first in a race, still no more than a race gives.
        FailedAddCase{
            "TwoInARace", {Call("B", 101, 200), Call("B", 201, 590), Call("C", 90, 620)}, FailedAddCause::BusyMachine},
        FailedAddCase{"LappedByOne",
                      {Call("B", 110, 200), Call("B", 210, 300), Call("B", 310, 400), Call("C", 90, 620)},
                      FailedAddCause::Passed},
        // Others' failed adds hold nothing, and adds before or after its wait do not count.
        FailedAddCase{"WaitedForNobody",
                      {Call("B", 100, 600, true), Call("C", 0, 90), Call("C", 610, 700), Call("B", 150, 250)},
                      FailedAddCause::WaitedForNobody}),
    [](const ::testing::TestParamInfo<FailedAddCase>& info) { return std::string(info.param.name); });

TEST(JudgeFailedAdds, NamesTheWriterThatPassedMostAndTheLongestAddAhead) {
    const std::vector<FailedAdd> judged =
        JudgeFailedAdds({Call("A", 100, 600, true), Call("B", 110, 150), Call("B", 160, 200), Call("B", 210, 250),
                         Call("C", 260, 300), Call("B", 310, 590)});
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_EQ(judged[0].cause, FailedAddCause::Passed);
    EXPECT_EQ(judged[0].passedBy, "B");
    EXPECT_EQ(judged[0].passes, 4);
    EXPECT_EQ(judged[0].longestAhead, 280000);
}

// Keeps the info lines a report gets.
class InfoLines final : public Report {
public:
    void Command(std::string_view) override {}
    void Info(std::string_view text) override { lines.emplace_back(text); }
    void BeginRows(std::size_t) override {}
    void Row(const StepRow&) override {}
    void Notice(NoticeKind, std::string_view, std::string_view, std::string_view) override {}
    std::vector<std::string> lines;
};

StepRow ChangeRow(int step, int beganMs, int endedMs, bool change = true) {
    StepRow row;
    row.step = std::to_string(step);
    row.instance = "I";
    row.lineCount = "1";
    row.ready = "0";
    row.texts[0] = "a, \"quoted\" text";
    row.began = beganMs * 1000LL;
    row.ended = endedMs * 1000LL;
    row.change = change;
    return row;
}

// What a spawned host with --csv --call-times prints for these rows (a step
// with an error when its error is set), as the lines a join reads.
std::vector<std::string> HostLines(const std::vector<std::pair<StepRow, const char*>>& rows) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    const TextStyle style("C:\\Sim\\", false);
    {
        const std::unique_ptr<Report> report = MakeCsvReport(file.get(), style, true);
        for (const auto& [row, error] : rows) {
            report->Row(row);
            if (error) report->Notice(NoticeKind::Error, row.step, row.instance, error);
        }
    }
    std::rewind(file.get());
    std::vector<std::string> lines;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, file.get())) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(CsvFields, ReadsBackWhatTheReportWrites) {
    const std::vector<std::string> lines = HostLines({{ChangeRow(4, 100, 600), "Datei \"x\", weg"}});
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> row = CsvFields(lines[1]);
    ASSERT_EQ(row.size(), 11u);
    EXPECT_EQ(row[0], "row");
    EXPECT_EQ(row[5], "a, \"quoted\" text");
    EXPECT_EQ(row[10], "100000 600000 change");
    EXPECT_EQ(CsvFields(lines[2]).back(), "Datei \"x\", weg");
}

// B's change from 100 to 600 ms fails, passed by A's; its next one fails
// while no one else changes anything. A's step without the mark asked for
// nothing, and the error after it is no failed change.
TEST(ChangeCalls, JudgesTheFailedChangesOfTheJoinedHosts) {
    ChangeCalls changes(true);
    changes.Joined("A", HostLines({{ChangeRow(4, 110, 200), nullptr},
                                   {ChangeRow(5, 201, 205, false), "not a change"},
                                   {ChangeRow(6, 210, 300), nullptr},
                                   {ChangeRow(8, 310, 400), nullptr}}));
    changes.Joined("B", HostLines({{ChangeRow(4, 100, 600),
                                    "Datei kann nicht ge\xF6"
                                    "ffnet werden."},
                                   {ChangeRow(6, 601, 651), "Stream-Schreibfehler"}}));
    InfoLines report;
    changes.ShowVerdict(report);
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{
                  "change calls judged: 5 of host A, host B; 2 failed",
                  "failed change: host B, instance I, step 4, after 500 ms: unfair, passed 3 times by host A",
                  "failed change: host B, instance I, step 6, after 50 ms: unfair, waited for nobody (other hosts' "
                  "changes went on for 0 % of it)",
              }));
}

TEST(ChangeCalls, CountsItsOwnChangesAmongThoseOfTheHostsItJoined) {
    ChangeCalls changes(true);
    changes.Own("I", "4", 100000, 600000, true);
    changes.Joined("A", HostLines({{ChangeRow(4, 90, 610), nullptr}}));
    InfoLines report;
    changes.ShowVerdict(report);
    EXPECT_EQ(report.lines, (std::vector<std::string>{
                                "change calls judged: 2 of this host, host A; 1 failed",
                                "failed change: this host, instance I, step 4, after 500 ms: a busy machine, behind "
                                "other hosts' changes of up to 520 ms",
                            }));
}

// A host alone at its file, or one that keeps no call times, has nothing to judge.
TEST(ChangeCalls, ShowNoVerdictWithoutChangesOfJoinedHosts) {
    const std::vector<std::string> joined = HostLines({{ChangeRow(4, 90, 610), nullptr}});
    ChangeCalls alone(true);
    alone.Own("I", "4", 100000, 600000, true);
    alone.Joined("A", HostLines({{ChangeRow(4, 90, 610, false), nullptr}}));
    ChangeCalls untimed(false);
    untimed.Own("I", "4", 100000, 600000, true);
    untimed.Joined("A", joined);
    InfoLines report;
    alone.ShowVerdict(report);
    untimed.ShowVerdict(report);
    EXPECT_TRUE(report.lines.empty());
}

}  // namespace
}  // namespace mzb::refhost
