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

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "linefile/line_file.h"
#include "linefile/operations.h"
#include "support/alone.h"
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
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RewriteUntilKilled(path, first, second, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        const bool reported = AwaitReports(pipeEnds[0], writes(random));
        close(pipeEnds[0]);
        if (reported) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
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
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            AddUntilKilled(path, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        const int awaited = reportedAdds(random);
        const bool reported = AwaitReports(pipeEnds[0], awaited);
        if (reported) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        ASSERT_TRUE(reported) << "the child stopped or hung before its adds were done";
        const int seen = awaited + ReadReports(pipeEnds[0]);
        close(pipeEnds[0]);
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

}  // namespace
}  // namespace mzb::linefile
