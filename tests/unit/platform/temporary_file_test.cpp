// The temporary file as the hold of one writer, and new files that count
// only once they are whole, on the build's own file system.
#include "platform/temporary_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/coming_back_system.h"
#include "support/failing_system.h"
#include "support/recording_system.h"
#include "support/scratch_folder.h"
#include "support/stepped_clock_system.h"
#include "support/take_temporary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif
#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mzb::platform {
namespace {

using testing::Call;
using testing::ScratchFolder;

class TemporaryFileTest : public ::testing::Test {
protected:
    StatusOr<TemporaryFile> Take(const std::string& target) {
        WaitBudget budget(files, 0);
        return testing::TakeTemporaryOf(files, target, budget);
    }

    ScratchFolder folder;
    testing::RecordingSystem files;
};

// A process that died left it: it is removed and made anew, whatever it held.
TEST_F(TemporaryFileTest, AFileLeftByACrashIsTakenOver) {
    folder.Write("~line.txt.tmp", "half-written by a process that died");
    {
        const StatusOr<TemporaryFile> taken = Take(folder.Path("line.txt"));
        ASSERT_FALSE(taken.Failed());
        // Empty text shows that the old content is gone by the time the hold is given.
        EXPECT_EQ(folder.Read("~line.txt.tmp"), "");
    }
    // Looked at after the block, since leaving it destroys the hold and with it removes the
    // temporary file.
    EXPECT_TRUE(folder.Names().empty());
}

struct Stranger {
    const char* what;
    std::function<bool(const ScratchFolder&)> make;  // false where the system cannot make it
};

// Names under which something stands that is not the module's to take: it
// is neither followed nor emptied, moved or removed, and the take fails at
// once, without waiting.
const Stranger kStrangers[] = {
    {"a second name of another file",
     [](const ScratchFolder& f) {
         // This form throws on an error, so a file system without hard links fails the test. The
         // symbolic links below report an error instead and are skipped, as Windows may refuse
         // them to an ordinary user.
         std::filesystem::create_hard_link(f.Path("other.txt"), f.Path("~line.txt.tmp"));
         return true;
     }},
    {"a folder",
     [](const ScratchFolder& f) {
         f.MakeFolder("~line.txt.tmp");
         return true;
     }},
    {"a read-only file",
     [](const ScratchFolder& f) {
         f.Write("~line.txt.tmp", "kept");
         f.MakeReadOnly("~line.txt.tmp");
         return true;
     }},
    {"a symbolic link to another file",
     [](const ScratchFolder& f) {
         std::error_code error;
         std::filesystem::create_symlink(f.Path("other.txt"), f.Path("~line.txt.tmp"), error);
         return !error;
     }},
    {"a symbolic link to nothing",
     [](const ScratchFolder& f) {
         std::error_code error;
         // A take that followed this link could create none.txt. The test would see it, because it
         // compares the folder's listing before and after.
         std::filesystem::create_symlink(f.Path("none.txt"), f.Path("~line.txt.tmp"), error);
         return !error;
     }},
#ifndef _WIN32
    {"a fifo", [](const ScratchFolder& f) { return ::mkfifo(f.Path("~line.txt.tmp").c_str(), 0600) == 0; }},
#endif
};

class StrangerTest : public TemporaryFileTest, public ::testing::WithParamInterface<Stranger> {};

TEST_P(StrangerTest, IsNeverTakenOver) {
    folder.Write("other.txt", "the user's");
    if (!GetParam().make(folder)) GTEST_SKIP() << "this system cannot make " << GetParam().what;
    const std::vector<std::string> before = folder.Names();
    const StatusOr<TemporaryFile> taken = Take(folder.Path("line.txt"));
    ASSERT_TRUE(taken.Failed());
    EXPECT_EQ(taken.GetStatus().Kind(), FailureKind::NameTaken);
    EXPECT_EQ(files.Calls(Call<&System::Sleep>), 0);
    EXPECT_EQ(folder.Read("other.txt"), "the user's");
    EXPECT_EQ(folder.Names(), before);
    EXPECT_EQ(files.Calls(Call<&System::CloseAndRemove>), 0);
}

INSTANTIATE_TEST_SUITE_P(TemporaryFile, StrangerTest, ::testing::ValuesIn(kStrangers), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    return name;
});

// How a system may fail to give the name of a file: a path too long for
// it, a file system or a redirector that does not answer, any error.
#ifdef _WIN32
const std::uint32_t kNameFailures[] = {ERROR_MORE_DATA,         ERROR_NOT_SUPPORTED, ERROR_INVALID_FUNCTION,
                                       ERROR_INVALID_PARAMETER, ERROR_ACCESS_DENIED, ERROR_FILENAME_EXCED_RANGE};
#else
const std::uint32_t kNameFailures[] = {ENAMETOOLONG, EOPNOTSUPP, EINVAL, EACCES, EIO};
#endif

// Where the system gives no name for what stands at the temporary file's
// name, a plain leftover is taken over on its own facts, whatever the
// failure; a live temporary file of another writer never is.
TEST(TemporaryFileLeftover, IsTakenOverWhereTheSystemGivesNoName) {
    for (const std::uint32_t code : kNameFailures) {
        SCOPED_TRACE(code);
        ScratchFolder folder;
        testing::FailingSystem files(OperatingSystem(), {Call<&System::CheckReachedDirectly>, 1,
                                                         testing::FailingSystem::kForever, Status::Failure(code)});
        folder.Write("~line.txt.tmp", "half-written by a process that died");
        {
            WaitBudget budget(files, 0);
            const StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path("line.txt"), budget);
            ASSERT_FALSE(taken.Failed()) << files.ErrorText(taken.GetStatus());
            EXPECT_TRUE(files.Injected());
            EXPECT_EQ(folder.Read("~line.txt.tmp"), "");
            const StatusOr<TemporaryFile> live = testing::TakeTemporaryOf(files, folder.Path("line.txt"), budget);
            ASSERT_TRUE(live.Failed());
            EXPECT_EQ(live.GetStatus().Kind(), FailureKind::InUse);
        }
        EXPECT_TRUE(folder.Names().empty());
    }
}

struct ComingBackCase {
    const char* name;
    testing::ComingBack way;
    FailureKind kind;
};

class ComingBackTest : public ::testing::TestWithParam<ComingBackCase> {};

TEST_P(ComingBackTest, EndsWithinTheBudget) {
    ScratchFolder folder;
    folder.Write("~line.txt.tmp", "left by a process that died");
    testing::ComingBackSystem comingBack(platform::OperatingSystem(), GetParam().way);
    testing::SteppedClockSystem files(comingBack);
    WaitBudget budget(files);
    const StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path("line.txt"), budget);
    ASSERT_TRUE(taken.Failed());
    EXPECT_EQ(taken.GetStatus().Kind(), GetParam().kind);
    EXPECT_LE(files.Slept(), kWaitBoundMilliseconds);
}

INSTANTIATE_TEST_SUITE_P(
    TemporaryFile, ComingBackTest,
    ::testing::Values(
        ComingBackCase{"RemovalAcceptedButNotCarriedOut", testing::ComingBack::RemovalAcceptedButNotCarriedOut,
                       FailureKind::NameTaken},
        ComingBackCase{"PutBackByAnotherProgram", testing::ComingBack::PutBackByAnotherProgram, FailureKind::NameTaken},
        ComingBackCase{"VanishesAtEveryOpen", testing::ComingBack::VanishesAtEveryOpen, FailureKind::NameTaken},
        // Whoever removes it still holds it: the line file is busy, not taken.
        ComingBackCase{"BeingRemovedForever", testing::ComingBack::BeingRemovedForever, FailureKind::InUse}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the first removal of a leftover is free: one that comes back costs a
// pause before each further removal until the budget is spent, and a name
// that vanishes at every open is looked at a fixed few times, with no pause.
TEST(TemporaryFileLeftover, OnlyTheFirstRemovalIsFree) {
    ScratchFolder folder;
    folder.Write("~line.txt.tmp", "left by a process that died");
    testing::ComingBackSystem comingBack(platform::OperatingSystem(),
                                         testing::ComingBack::RemovalAcceptedButNotCarriedOut);
    testing::SteppedClockSystem clocked(comingBack);
    testing::RecordingSystem files(clocked);
    WaitBudget budget(files);
    const StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path("line.txt"), budget);
    ASSERT_TRUE(taken.Failed());
    EXPECT_EQ(taken.GetStatus().Kind(), FailureKind::NameTaken);
    EXPECT_EQ(clocked.Slept(), kWaitBoundMilliseconds);
    // The first removal, one after each pause, and the one that found the budget spent.
    EXPECT_EQ(files.Calls(Call<&System::CloseAndRemove>), static_cast<int>(clocked.sleeps.size()) + 2);
}

TEST(TemporaryFileLeftover, ANameThatVanishesAtEveryOpenIsLookedAtAFewTimes) {
    ScratchFolder folder;
    folder.Write("~line.txt.tmp", "left by a process that died");
    testing::ComingBackSystem comingBack(platform::OperatingSystem(), testing::ComingBack::VanishesAtEveryOpen);
    testing::SteppedClockSystem clocked(comingBack);
    testing::RecordingSystem files(clocked);
    WaitBudget budget(files);
    const StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path("line.txt"), budget);
    ASSERT_TRUE(taken.Failed());
    EXPECT_EQ(taken.GetStatus().Kind(), FailureKind::NameTaken);
    EXPECT_TRUE(clocked.sleeps.empty());
    EXPECT_EQ(files.Calls(Call<&System::OpenExisting>), 8);
}

// A leftover of a process that died costs one removal and no wait; so does
// one more that a second writer's death left just then.
TEST_F(TemporaryFileTest, ALeftoverIsRemovedWithoutWaiting) {
    folder.Write("~line.txt.tmp", "left");
    testing::SteppedClockSystem clocked(files);
    WaitBudget budget(clocked);
    const StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(clocked, folder.Path("line.txt"), budget);
    ASSERT_FALSE(taken.Failed());
    EXPECT_EQ(clocked.Slept(), 0u);
    EXPECT_EQ(files.Calls(Call<&System::CloseAndRemove>), 1);
}

TEST_F(TemporaryFileTest, AHeldTemporaryFileKeepsEveryOtherTakerOut) {
    const StatusOr<TemporaryFile> first = Take(folder.Path("line.txt"));
    ASSERT_FALSE(first.Failed());
    // Both takes are made by one process, so the hold must also work between two handles of the
    // same program. The first must stay in scope until the second has been tried.
    const StatusOr<TemporaryFile> second = Take(folder.Path("line.txt"));
    ASSERT_TRUE(second.Failed());
    EXPECT_EQ(second.GetStatus().Kind(), FailureKind::InUse);
}

// The hold is taken on the canonical path, which every spelling of the file
// gives.
TEST_F(TemporaryFileTest, EverySpellingOfAFileTakesTheSameHold) {
    folder.MakeFolder("sub");
    folder.Write("line.txt", "T\r\n");
    const std::string root = folder.Root();
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::vector<std::string> spellings = {root + separator + "sub" + separator + ".." + separator + "line.txt",
                                          root + separator + "." + separator + "line.txt"};
#ifdef _WIN32
    // Windows drops periods and spaces at the end of a name and ignores case, so "Line.Txt. . " is
    // line.txt as well.
    for (const char* name : {"line.txt.", "line.txt ", "LINE.TXT", "Line.Txt. . "}) {
        spellings.push_back(root + "\\" + name);
    }
    std::string forward = folder.Path("line.txt");
    for (char& c : forward) c = c == '\\' ? '/' : c;
    spellings.push_back(forward);
#endif
    // Take is handed the canonical path here. The temporary name is built from the text of the
    // target, so a raw spelling could lead to a different one.
    const StatusOr<TemporaryFile> held = Take(files.CanonicalPath(folder.Path("line.txt")));
    ASSERT_FALSE(held.Failed());
    for (const std::string& spelling : spellings) {
        const StatusOr<TemporaryFile> other = Take(files.CanonicalPath(spelling));
        ASSERT_TRUE(other.Failed()) << spelling;
        EXPECT_EQ(other.GetStatus().Kind(), FailureKind::InUse) << spelling;
    }
    // One temporary file for all the spellings. It comes last because "~" sorts after the
    // lower-case letters.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"line.txt", "sub", "~line.txt.tmp"}));
}

#ifndef _WIN32
// Sets or clears the immutable flag of a folder; false where that is not
// allowed (not root, or a file system without it).
bool SetImmutable(const std::string& folder, bool immutable) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return false;
    int flags = 0;
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    // The flags read just before are kept and one bit is changed, so other attributes of the
    // folder survive. If reading failed, the zero in flags is not written back, because done is
    // false by then.
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(descriptor);
    return done;
}

// Such a folder's refusal is final: no waiting for a holder to let go.
TEST_F(TemporaryFileTest, AFolderThatTakesNoNewFileRefusesAtOnce) {
    folder.MakeFolder("locked");
    folder.Write("locked/line.txt", "T\r\n");
    if (!SetImmutable(folder.Path("locked"), true)) GTEST_SKIP() << "no immutable folders here";
    WaitBudget budget(files);
    const StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path("locked/line.txt"), budget);
    const FailureKind kind = taken.Failed() ? taken.GetStatus().Kind() : FailureKind::Other;
    SetImmutable(folder.Path("locked"), false);
    ASSERT_TRUE(taken.Failed());
    EXPECT_EQ(kind, FailureKind::AccessDenied);
    EXPECT_EQ(files.Calls(Call<&System::Sleep>), 0);
}
#endif

// Three files in three states: filled and closed, filled but not closed, and not even filled. The
// last two are removed when their objects are destroyed at the end of the block, so a caller that
// returns early leaves no partial file.
TEST_F(TemporaryFileTest, ANewFileStaysOnlyWhenFilledAndClosed) {
    {
        StatusOr<NewFile> kept = NewFile::Create(files, folder.Path("kept.txt"));
        ASSERT_FALSE(kept.Failed());
        EXPECT_FALSE(kept.Value().Fill("whole").Failed());
        // Close is what makes the file stay, so it must come after Fill has succeeded.
        kept.Value().Close();
        StatusOr<NewFile> filled = NewFile::Create(files, folder.Path("filled.txt"));
        ASSERT_FALSE(filled.Failed());
        EXPECT_FALSE(filled.Value().Fill("never closed").Failed());
        const StatusOr<NewFile> empty = NewFile::Create(files, folder.Path("empty.txt"));
        ASSERT_FALSE(empty.Failed());
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"kept.txt"});
    EXPECT_EQ(folder.Read("kept.txt"), "whole");
}

TEST_F(TemporaryFileTest, ANewFileNeverReplacesOne) {
    folder.Write("copy.txt", "old copy");
    const StatusOr<NewFile> created = NewFile::Create(files, folder.Path("copy.txt"));
    ASSERT_TRUE(created.Failed());
    EXPECT_EQ(created.GetStatus().Kind(), FailureKind::AlreadyExists);
    // The failed creation must not remove the file on its way out either: what stood there was
    // never its own.
    EXPECT_EQ(folder.Read("copy.txt"), "old copy");
}

}  // namespace
}  // namespace mzb::platform
