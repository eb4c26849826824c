/*
 * Checks an object that keeps a file open against other programs, for its whole life, for a set
 * time or again and again. The fixture makes an empty file, Hold() starts a holder on it, and
 * Readable() probes it with a real open. Where a change comes with time, the tests poll up to a
 * limit instead of sleeping for a fixed span.
 */
#include "refhost/src/desktop/file_holder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace mzb::refhost {
namespace {

// A file of its own in the temporary folder, removed again at the end.
class HeldFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH];
        GetTempPathA(sizeof folder, folder);
        path_ = std::string(folder) + "mzb_file_holder_test.txt";
        // The handle must be closed again before a test starts, since it shares nothing and would
        // keep the holder out.
        HANDLE file = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    void TearDown() override { DeleteFileA(path_.c_str()); }

    // Whether another program could open the file for reading right now.
    bool Readable() const {
        // The probe shares everything, so on an existing file it is the holder's refusal to share
        // that makes it fail.
        HANDLE file = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
        return true;
    }

    // A constructor that throws is recorded as a failure and leaves the pointer null, so callers
    // assert on it before use.
    std::unique_ptr<FileHolder> Hold(const HoldTiming& timing) {
        std::unique_ptr<FileHolder> holder;
        EXPECT_NO_THROW(holder = std::make_unique<FileHolder>(path_, kShareNothing, timing));
        return holder;
    }

    static constexpr HoldMode kShareNothing{true, false, false, false, false};
    std::string path_;
};

TEST_F(HeldFileTest, KeepsTheFileOpenFromTheStartUntilItEnds) {
    // Both timed holds far outlast the test, so it is reset() that frees the file.
    for (const HoldTiming timing : {HoldTiming{}, HoldTiming{60000, 0}, HoldTiming{60000, 120000}}) {
        auto holder = Hold(timing);
        ASSERT_TRUE(holder);
        EXPECT_FALSE(Readable());
        holder.reset();
        EXPECT_TRUE(Readable());
    }
}

TEST_F(HeldFileTest, ATimedHoldLetsGoByItself) {
    const auto holder = Hold(HoldTiming{50, 0});
    ASSERT_TRUE(holder);
    EXPECT_FALSE(Readable());
    // Ten seconds only turn a holder that never lets go into a failure.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Readable() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(Readable());
}

TEST_F(HeldFileTest, AScannerOpensTheFileAgainInLaterPeriods) {
    const auto holder = Hold(HoldTiming{20, 40});
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->repeating());
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls the counter and not Readable(): a probe's open handle would itself make an open that
    // shares nothing fail.
    while (holder->Counts().opened < 3 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(holder->Counts().opened, 3u);
    EXPECT_EQ(holder->Counts().overlapped, 0u);  // no module was called
}

TEST_F(HeldFileTest, AFileThatIsNotThereGivesTheSystemsError) {
    try {
        // The error must come out of the constructor itself; if none does, FAIL() ends the test.
        FileHolder holder(path_ + ".missing", kShareNothing, HoldTiming{});
        FAIL() << "held a file that is not there";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.code(), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    }
}

}  // namespace
}  // namespace mzb::refhost
