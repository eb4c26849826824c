// A process that rewrites a line file in a loop is killed at random moments;
// the file always holds the one or the other content whole.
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
#include "support/alone.h"
#include "support/scratch_folder.h"

namespace mzb::linefile {
namespace {

using testing::ScratchFolder;

constexpr int kKills = 200;

// Two contents of different lengths, so that a mix of them or a cut one shows.
LineList Content(char mark, int entries) {
    LineList lines;
    lines.Append("[Titelzeile]:");
    for (int i = 0; i < entries; ++i) lines.Append(std::string(60, mark) + std::to_string(i));
    return lines;
}

// The child: writes `second`, tells the parent it runs, then alternates.
[[noreturn]] void RewriteUntilKilled(const std::string& path, const LineList& first, const LineList& second,
                                     int readyPipe) {
    try {
        platform::FileSystem& files = platform::SystemFileSystem();
        testing::WriteLinesAlone(files, path, second);
        const char ready = 'r';
        if (write(readyPipe, &ready, 1) != 1) _exit(3);
        for (;;) {
            testing::WriteLinesAlone(files, path, first);
            testing::WriteLinesAlone(files, path, second);
        }
    } catch (...) {
        _exit(2);
    }
}

std::chrono::microseconds TimeOfOneWrite(const std::string& path, const LineList& lines) {
    constexpr int kRounds = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) testing::WriteLinesAlone(platform::SystemFileSystem(), path, lines);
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
    std::uniform_int_distribution<long long> delay(0, 2 * oneWrite.count() + 100);
    int sawFirst = 0;
    int sawSecond = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        testing::WriteLinesAlone(platform::SystemFileSystem(), path, first);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RewriteUntilKilled(path, first, second, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1) << "the child stopped before it ran";
        close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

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
        testing::WriteLinesAlone(platform::SystemFileSystem(), path, first);
        EXPECT_EQ(Leftovers(folder), std::vector<std::string>{}) << "kill " << kill;
    }
    // The kills fell on both halves of the loop.
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
}

}  // namespace
}  // namespace mzb::linefile
