// A process that rewrites a line file in a loop is killed at random moments;
// the file always holds the one or the other content whole. A process that
// adds entries in a loop is killed at random moments; every entry it saw
// added is whole and in its place, at most a part of the one add under way
// follows, and the next add starts on a line of its own. Each child tells
// the test of every write or add it finished, and is killed within the next
// one or two after the one the test waits for, so that the kills fall where
// they should however slow the machine.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "linefile/line_file.h"
#include "linefile/operations.h"
#include "support/alone.h"
#include "support/forwarding_system.h"
#include "support/test_settings.h"
#include "support/scratch_folder.h"

namespace mzb::linefile {
namespace {

using testing::ScratchFolder;

constexpr int kKills = 200;
// How long a child may take for the next write or add it reports.
constexpr int kReportBoundMs = 60000;

// Reads the child's next `count` reports (a byte each); false when it ended
// or did not report within the bound first.
bool AwaitReports(int pipeEnd, int count) {
    for (int i = 0; i < count; ++i) {
        pollfd waiting{pipeEnd, POLLIN, 0};
        char report = 0;
        if (poll(&waiting, 1, kReportBoundMs) != 1 || read(pipeEnd, &report, 1) != 1) return false;
    }
    return true;
}

// Two contents of different lengths, so that a mix of them or a cut one shows.
LineList Content(char mark, int entries) {
    LineList lines;
    lines.Append("[Titelzeile]:");
    for (int i = 0; i < entries; ++i) lines.Append(std::string(60, mark) + std::to_string(i));
    return lines;
}

// A child process that tells the parent of its progress through a pipe.
struct ReportingChild {
    pid_t pid = -1;
    int reports = -1;  // the end of the pipe the parent reads the reports from
};

// Starts `work`, which never returns, in a child, with the end of a new
// pipe to write its reports to.
template <typename Work>
ReportingChild StartReportingChild(Work work) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        work(ends[1]);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return {};
    }
    return {child, ends[0]};
}

// The child: writes `second`, then `first` and `second` by turns, and tells
// the parent of each write once it has returned: after an odd count of
// reports the file holds `second`, after an even one `first`.
[[noreturn]] void RewriteUntilKilled(const std::string& path, const LineList& first, const LineList& second,
                                     int reportPipe) {
    try {
        platform::System& files = platform::OperatingSystem();
        for (int written = 0;; ++written) {
            testing::WriteLinesAlone(files, path, written % 2 == 0 ? second : first);
            const char done = 'w';
            if (write(reportPipe, &done, 1) != 1) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

std::chrono::microseconds TimeOfOneWrite(const std::string& path, const LineList& lines) {
    constexpr int kRounds = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) testing::WriteLinesAlone(platform::OperatingSystem(), path, lines);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / kRounds;
}

// What a killed writer leaves beside the line file: at most its temporary
// file, named after the line file (the flock on it is gone with the process,
// so it keeps no one out).
std::vector<std::string> Leftovers(const ScratchFolder& folder) {
    std::vector<std::string> names;
    for (const std::string& name : folder.Names()) {
        if (name != "line.txt") names.push_back(name);
    }
    return names;
}

TEST(Crash, KilledRewriteLeavesTheOldOrTheNewContent) {
    const ScratchFolder folder;
    const std::string path = folder.Path("line.txt");
    const LineList first = Content('a', 700);
    const LineList second = Content('b', 900);
    const std::chrono::microseconds oneWrite = TimeOfOneWrite(path, first);

    std::mt19937 random(std::random_device{}());
    // Killed after the first to fourth write, within the next one.
    std::uniform_int_distribution<int> writes(1, 4);
    std::uniform_int_distribution<long long> delay(0, oneWrite.count());
    int sawFirst = 0;
    int sawSecond = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        testing::WriteLinesAlone(platform::OperatingSystem(), path, first);
        const ReportingChild child =
            StartReportingChild([&](int reports) { RewriteUntilKilled(path, first, second, reports); });
        ASSERT_GE(child.pid, 0);
        const bool reported = AwaitReports(child.reports, writes(random));
        close(child.reports);
        if (reported) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        ASSERT_TRUE(reported) << "the child stopped or hung before its writes were done";

        const std::string content = folder.Read("line.txt");
        if (content == first.Text()) {
            ++sawFirst;
        } else if (content == second.Text()) {
            ++sawSecond;
        } else {
            FAIL() << "kill " << kill << ": the file holds " << content.size() << " bytes of neither content";
        }
        // A write cut short leaves the line file's own temporary file at most,
        // and the next write removes it.
        for (const std::string& name : Leftovers(folder)) {
            EXPECT_EQ(name, "~line.txt.tmp") << "kill " << kill;
        }
        testing::WriteLinesAlone(platform::OperatingSystem(), path, first);
        EXPECT_EQ(Leftovers(folder), std::vector<std::string>{}) << "kill " << kill;
    }
    // The kills fell on both halves of the loop: after each count of writes.
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
}

// ---- adds in place

constexpr int kAddKills = 100;
const std::string kBase = "[Titelzeile]:\r\nBestand 1\r\nBestand 2\r\n";

// The k-th add's line, every third long, so that a kill may fall into the
// write of it and not only between writes.
std::string AddedLine(int k) {
    const std::size_t length = k % 3 == 0 ? 50000 : 50;
    std::string line = "E" + std::to_string(1000000 + k) + " ";
    line += std::string(length, static_cast<char>('a' + k % 26));
    return line;
}

void AddAlone(const std::string& path, const std::string& text) {
    platform::System& files = platform::OperatingSystem();
    platform::WaitBudget budget(files);
    AppendEntry(files, path, 0, NewEntry{text, ""}, testing::January5At(8, 5, 7), testing::GermanSettings(), budget)
        .lines.Count();
}

// The child: adds line after line, and tells the parent of each add once it
// has returned.
[[noreturn]] void AddUntilKilled(const std::string& path, int reportPipe) {
    try {
        for (int k = 1;; ++k) {
            AddAlone(path, AddedLine(k));
            const char added = 'a';
            if (write(reportPipe, &added, 1) != 1) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

int ReadReports(int pipeEnd) {
    int reports = 0;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnd, buffer, sizeof buffer)) > 0;) reports += static_cast<int>(got);
    return reports;
}

struct AddsFound {
    int whole = 0;        // the lines of adds 1, 2, … that stand whole and in order
    std::string partial;  // what follows them: a part of the next add's line, with no line end
};

// The content behind the base, as the adds of a killed child left it; a
// failure for anything that is no whole add in its place or part of the
// next one.
AddsFound AddsIn(const std::string& content) {
    AddsFound found;
    if (content.compare(0, kBase.size(), kBase) != 0) {
        ADD_FAILURE() << "the entries that were there before are not as they were";
        return found;
    }
    std::size_t at = kBase.size();
    for (;;) {
        const std::string next = AddedLine(found.whole + 1) + "\r\n";
        if (content.compare(at, next.size(), next) != 0) break;
        at += next.size();
        ++found.whole;
    }
    found.partial = content.substr(at);
    const std::string next = AddedLine(found.whole + 1) + "\r\n";
    EXPECT_TRUE(found.partial.size() < next.size() && next.compare(0, found.partial.size(), found.partial) == 0)
        << "behind add " << found.whole << " stand " << found.partial.size() << " bytes that are no part of the next";
    return found;
}

TEST(Crash, KilledAddsLeaveEveryAddSeenWholeAndAtMostAPartOfTheNext) {
    const ScratchFolder folder;
    const std::string path = folder.Path("line.txt");
    folder.Write("line.txt", kBase);
    const auto start = std::chrono::steady_clock::now();
    for (int k = 1; k <= 6; ++k) AddAlone(path, AddedLine(k));
    const auto oneAdd =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 6;

    std::mt19937 random(std::random_device{}());
    // Killed after the first to third add, within the next two.
    std::uniform_int_distribution<int> reportedAdds(1, 3);
    std::uniform_int_distribution<long long> delay(0, 2 * oneAdd.count() + 200);
    int partials = 0;
    int adds = 0;
    for (int kill = 0; kill < kAddKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        folder.Write("line.txt", kBase);
        const ReportingChild child = StartReportingChild([&](int reports) { AddUntilKilled(path, reports); });
        ASSERT_GE(child.pid, 0);
        const int awaited = reportedAdds(random);
        const bool reported = AwaitReports(child.reports, awaited);
        if (reported) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        ASSERT_TRUE(reported) << "the child stopped or hung before its adds were done";
        const int seen = awaited + ReadReports(child.reports);
        close(child.reports);
        adds += seen;

        const std::string content = folder.Read("line.txt");
        const AddsFound found = AddsIn(content);
        // The add under way may have landed whole before its report.
        EXPECT_GE(found.whole, seen);
        EXPECT_LE(found.whole, seen + 1);
        if (!found.partial.empty()) {
            ++partials;
            EXPECT_EQ(found.whole, seen) << "a part of an add behind one that was never seen";
        }
        AddAlone(path, "next");
        const std::string lineEnd = found.partial.empty() ? "" : "\r\n";
        EXPECT_EQ(folder.Read("line.txt"), content + lineEnd + "next\r\n");
        for (const std::string& name : Leftovers(folder)) EXPECT_EQ(name, "~line.txt.tmp");
    }
    std::printf("%d kills after %d adds in all (one took %lld us); %d left a part of an add\n", kAddKills, adds,
                static_cast<long long>(oneAdd.count()), partials);
}

// ---- a kill before every call of an archive
//
// An archive in place writes the copy, cuts the file behind its title line
// and, at the limit, writes the new entry behind it. Killed before each of
// its calls of the seam in turn, it leaves every entry in the line file or
// in a whole copy, never in neither, and behind a cut at most the new
// entry, whole or in part; the next add goes through.

// A file of the title and three entries is full.
constexpr std::int32_t kLineLimit = 4;
const std::string kTitle = "[Titelzeile]:\r\n";

// The whole lines behind the title line, and what follows the last line end.
struct FileLines {
    bool titled = false;
    std::vector<std::string> entries;
    std::string partial;
};

FileLines LinesIn(const std::string& content) {
    FileLines found;
    found.titled = content.compare(0, kTitle.size(), kTitle) == 0;
    if (!found.titled) return found;
    std::size_t at = kTitle.size();
    for (std::size_t end; (end = content.find("\r\n", at)) != std::string::npos; at = end + 2) {
        found.entries.push_back(content.substr(at, end - at));
    }
    found.partial = content.substr(at);
    return found;
}

// The archive copies of a folder in the order they were made: the copy
// numbers of one second, since the clock stands still.
std::vector<std::string> CopiesIn(const ScratchFolder& folder) {
    std::vector<std::pair<int, std::string>> numbered;
    const std::string first = "line_bak_05.01.2024_08.05.07";
    for (const std::string& name : folder.Names()) {
        if (name.compare(0, first.size(), first) != 0) continue;
        const std::string rest = name.substr(first.size());  // ".txt" or "_n.txt"
        numbered.emplace_back(rest == ".txt" ? 1 : std::stoi(rest.substr(1)), name);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> names;
    for (const auto& [number, name] : numbered) names.push_back(name);
    return names;
}

// Stops the process before its `stopAt`-th call of the seam: tells the
// parent through the pipe, then waits to be killed.
class StoppingSystem final : public testing::ForwardingSystem {
public:
    StoppingSystem(int stopAt, int reportPipe) : stopAt_(stopAt), reportPipe_(reportPipe) {}

protected:
    std::optional<platform::Status> Intercept(const testing::SeenCall& /*seen*/) override {
        if (++calls_ == stopAt_) {
            const char stopped = 's';
            if (write(reportPipe_, &stopped, 1) != 1) _exit(3);
            for (;;) pause();
        }
        return std::nullopt;
    }

private:
    int stopAt_;
    int reportPipe_;
    int calls_ = 0;
};

enum class Archive { AtTheLimit, Reset };

// The child: the archive, stopped before its `stopAt`-th call, or done.
[[noreturn]] void ArchiveUntilStopped(const std::string& path, Archive archive, int stopAt, int reportPipe) {
    try {
        StoppingSystem files(stopAt, reportPipe);
        platform::WaitBudget budget(files);
        const platform::LocalTime reading = testing::January5At(8, 5, 7);
        if (archive == Archive::AtTheLimit) {
            AppendEntry(files, path, kLineLimit, {"new", ""}, reading, testing::GermanSettings(), budget).lines.Count();
        } else {
            ArchiveAndClear(files, path, reading, testing::GermanSettings(), budget).lines.Count();
        }
        const char done = 'd';
        if (write(reportPipe, &done, 1) != 1) _exit(3);
        _exit(0);
    } catch (...) {
        _exit(2);
    }
}

// What a process killed in the middle of an archive leaves: the entries in
// the line file or in a whole copy, never in neither; the new entry, never
// reported, whole, in part or not at all. The next add goes through.
TEST(Crash, AnArchiveKilledBeforeAnyOfItsCallsLosesNoEntry) {
    const std::vector<std::string> old = {"eins", "zwei", "drei"};
    for (const Archive archive : {Archive::AtTheLimit, Archive::Reset}) {
        bool done = false;
        for (int stopAt = 1; !done; ++stopAt) {
            SCOPED_TRACE((archive == Archive::AtTheLimit ? "at the limit, " : "a reset, ") +
                         std::string("killed before call ") + std::to_string(stopAt));
            ASSERT_LT(stopAt, 100) << "the archive never ended";
            const ScratchFolder folder;
            const std::string path = folder.Path("line.txt");
            folder.Write("line.txt", kTitle + "eins\r\nzwei\r\ndrei\r\n");
            const ReportingChild child =
                StartReportingChild([&](int reports) { ArchiveUntilStopped(path, archive, stopAt, reports); });
            ASSERT_GE(child.pid, 0);
            char report = 0;
            ASSERT_EQ(read(child.reports, &report, 1), 1) << "the child ended before it told";
            close(child.reports);
            done = report == 'd';
            ::kill(child.pid, SIGKILL);  // one that is done may have ended by itself
            ASSERT_EQ(waitpid(child.pid, nullptr, 0), child.pid);

            const FileLines file = LinesIn(folder.Read("line.txt"));
            ASSERT_TRUE(file.titled);
            std::vector<std::string> copied;
            for (const std::string& name : CopiesIn(folder)) {
                const FileLines copy = LinesIn(folder.Read(name));
                if (copy.titled && copy.partial.empty()) copied = copy.entries;
            }
            if (copied != old) {
                EXPECT_EQ(file.entries, old) << "entries in neither the file nor a whole copy";
                EXPECT_EQ(file.partial, "");
            } else if (file.entries != old) {
                // Cut: behind the title line at most the new entry, whole or in part.
                const std::string behind = file.entries.empty() ? file.partial : file.entries.front() + file.partial;
                EXPECT_LE(file.entries.size(), 1u);
                EXPECT_EQ(std::string("new").compare(0, behind.size(), behind), 0) << "behind the cut: " << behind;
            }
            AddAlone(path, "next");
            const FileLines after = LinesIn(folder.Read("line.txt"));
            EXPECT_TRUE(after.partial.empty());
            ASSERT_FALSE(after.entries.empty());
            EXPECT_EQ(after.entries.back(), "next");
        }
    }
}

}  // namespace
}  // namespace mzb::linefile
