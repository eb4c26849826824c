// The build's own implementation of the seam, natively and under Wine.
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/temporary_file.h"
#include "platform/waiting.h"
#include "support/scratch_folder.h"

namespace mzb::platform {
namespace {

using testing::ScratchFolder;

// Runs each test against the real disk and clock through the FileSystem seam. Several tests follow
// a temporary file through its life: OpenTemporary gives a handle that holds the name, Write fills
// the file, then either MoveOver and Close put it in place or CloseAndRemove drops it.
// ScratchFolder prepares the files beforehand and shows afterwards what is left.
class SystemFileSystemTest : public ::testing::Test {
protected:
    FileSystem& files = SystemFileSystem();
    // GoogleTest builds a new fixture for each test, so no test can rely on this object having
    // files that another test wrote.
    ScratchFolder folder;
};

TEST_F(SystemFileSystemTest, ExecutablePathNamesThisProgram) {
    const std::filesystem::path executable = files.ExecutablePath();
    EXPECT_TRUE(executable.is_absolute()) << executable;
    // stem() drops the extension, so the name matches with and without .exe. The text has to
    // follow the test program's name if that changes.
    EXPECT_EQ(executable.stem().string(), "unit_platform");
}

TEST_F(SystemFileSystemTest, FileExistsForFilesOnly) {
    folder.Write("file.txt", "x");
    folder.Write("empty.txt", "");
    // A folder with a file's extension: the answer has to come from the kind of entry, not from
    // its name.
    folder.MakeFolder("folder.txt");
    EXPECT_TRUE(FileExists(files, folder.Path("file.txt")));
    EXPECT_TRUE(FileExists(files, folder.Path("empty.txt")));
    EXPECT_FALSE(FileExists(files, folder.Path("folder.txt")));
    EXPECT_FALSE(FileExists(files, folder.Path("missing.txt")));
}

TEST_F(SystemFileSystemTest, ReadsEveryByteOfTheFile) {
    // The length is given because a string built from the literal alone would end at the zero byte
    // after the a. A read in text mode could also alter the line ends: CR LF, a lone CR and a lone
    // LF.
    std::string bytes("a\0b\r\n\r\xFF\n", 8);
    // Cycles through the 43 characters from '0' to 'Z' and brings the size to 200008 bytes. Since
    // 43 divides no power of two, swapped blocks of such a size would show: 4096 leaves a
    // remainder of 11, so the next block starts 11 characters further on.
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>('0' + i % 43);  // more than one read's worth
    folder.Write("a.txt", bytes);
    folder.Write("empty.txt", "");

    const StatusOr<ByteBuffer> read = files.ReadWholeFile(folder.Path("a.txt"));
    // Fatal, because Value throws std::logic_error when asked of a failure.
    ASSERT_FALSE(read.Failed());
    EXPECT_EQ(View(read.Value()), bytes);
    const StatusOr<ByteBuffer> empty = files.ReadWholeFile(folder.Path("empty.txt"));
    ASSERT_FALSE(empty.Failed());
    EXPECT_EQ(View(empty.Value()), "");
}

TEST_F(SystemFileSystemTest, ReadFailsForAMissingFileAndAFolder) {
    folder.MakeFolder("folder");
    // Three causes: no such entry, an entry that is a folder, and a parent folder that is not
    // there.
    for (const char* name : {"missing.txt", "folder", "no-such-folder/a.txt"}) {
        const StatusOr<ByteBuffer> read = files.ReadWholeFile(folder.Path(name));
        EXPECT_TRUE(read.Failed()) << name;
        const std::string text = files.ErrorText(read.GetStatus());
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_NE(text.back(), '.') << text;
    }
}

TEST_F(SystemFileSystemTest, OpenTemporaryEmptiesAFileLeftAtThePath) {
    folder.Write("~line.txt.tmp", "half-written by a process that died");
    const StatusOr<FileHandle> opened = files.OpenTemporary(folder.Path("~line.txt.tmp"));
    ASSERT_FALSE(opened.Failed());
    // Shorter than what was left at the path: had the old bytes been kept, the file would now
    // begin with "newf-written".
    EXPECT_FALSE(files.Write(opened.Value(), "new").Failed());
    EXPECT_FALSE(files.Close(opened.Value()).Failed());
    EXPECT_EQ(folder.Read("~line.txt.tmp"), "new");
}

TEST_F(SystemFileSystemTest, OpenTemporaryFailsWithoutTheFolderAndOnAFolder) {
    folder.MakeFolder("folder");
    EXPECT_TRUE(files.OpenTemporary(folder.Path("missing/~line.txt.tmp")).Failed());
    EXPECT_TRUE(files.OpenTemporary(folder.Path("folder")).Failed());
}

TEST_F(SystemFileSystemTest, ATemporaryFileIsHeldByOneOpenerAtATime) {
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> first = files.OpenTemporary(path);
    ASSERT_FALSE(first.Failed());
    // Both opens come from one process, so the hold has to belong to the open file. A lock owned
    // by the process, such as a POSIX record lock, would let the second open through.
    const StatusOr<FileHandle> second = files.OpenTemporary(path);
    ASSERT_TRUE(second.Failed());
    EXPECT_EQ(second.GetStatus().Kind(), FailureKind::InUse);
    files.CloseAndRemove(first.Value(), path);
    EXPECT_TRUE(folder.Names().empty());
    const StatusOr<FileHandle> again = files.OpenTemporary(path);
    ASSERT_FALSE(again.Failed());
    files.CloseAndRemove(again.Value(), path);
}

// Moved over its target while still held: a process that waited for the
// temporary file gets a new one, never the moved file.
TEST_F(SystemFileSystemTest, ATemporaryFileMovedIntoPlaceFreesItsName) {
    folder.Write("line.txt", "old");
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> held = files.OpenTemporary(path);
    ASSERT_FALSE(held.Failed());
    EXPECT_FALSE(files.Write(held.Value(), "new").Failed());
    EXPECT_FALSE(files.MoveOver(held.Value(), path, folder.Path("line.txt"), true).Failed());
    // The first handle is still open on the moved file, so success here shows that its hold no
    // longer covers the temporary name.
    const StatusOr<FileHandle> next = files.OpenTemporary(path);
    ASSERT_FALSE(next.Failed());
    EXPECT_FALSE(files.Close(held.Value()).Failed());
    files.CloseAndRemove(next.Value(), path);
    EXPECT_EQ(folder.Read("line.txt"), "new");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"line.txt"});
}

TEST_F(SystemFileSystemTest, MoveOverWithoutReplacingKeepsAFileThere) {
    folder.Write("copy.txt", "old copy");
    const std::string path = folder.Path("~copy.txt.tmp");
    const StatusOr<FileHandle> held = files.OpenTemporary(path);
    ASSERT_FALSE(held.Failed());
    EXPECT_FALSE(files.Write(held.Value(), "new").Failed());
    // With false the move takes a free name only. A refusal leaves the handle and the temporary
    // file usable: the same pair goes to free.txt below without being written again.
    const Status kept = files.MoveOver(held.Value(), path, folder.Path("copy.txt"), false);
    ASSERT_TRUE(kept.Failed());
    EXPECT_EQ(kept.Kind(), FailureKind::AlreadyExists);
    EXPECT_EQ(folder.Read("copy.txt"), "old copy");
    EXPECT_FALSE(files.MoveOver(held.Value(), path, folder.Path("free.txt"), false).Failed());
    EXPECT_FALSE(files.Close(held.Value()).Failed());
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"copy.txt", "free.txt"}));
    EXPECT_EQ(folder.Read("free.txt"), "new");
}

// The wait bound needs a clock that never goes back and that moves on while
// the module sleeps. How far it moves across one sleep is the system's
// business: under Wine a tick read just after a sleep may be a period stale.
TEST_F(SystemFileSystemTest, TheSteadyClockNeverGoesBackAndMovesOnOverSleeps) {
    const std::uint64_t start = files.MonotonicMilliseconds();
    std::uint64_t last = start;
    for (int read = 0; read < 10000; ++read) {
        const std::uint64_t now = files.MonotonicMilliseconds();
        // Equal readings are allowed, since many reads can fall within one millisecond.
        ASSERT_GE(now, last);
        last = now;
    }
    // Several seconds at most, so that a loaded machine cannot starve it.
    for (int pause = 0; pause < 250 && last == start; ++pause) {
        // 250 pauses of 20 ms ask for 5 seconds in all; the first reading that differs from start
        // ends the loop.
        files.Sleep(20);
        const std::uint64_t now = files.MonotonicMilliseconds();
        ASSERT_GE(now, last);
        last = now;
    }
    EXPECT_GT(last, start);
}

TEST_F(SystemFileSystemTest, MoveOverReplacesAFileAndCreatesAMissingOne) {
    folder.Write("old.txt", "old");
    for (const auto& [target, content] : {std::pair{"old.txt", "new"}, std::pair{"fresh.txt", "other"}}) {
        // Both rounds use one temporary name, so the second also depends on the first move having
        // freed it.
        const std::string path = folder.Path("~x.tmp");
        const StatusOr<FileHandle> held = files.OpenTemporary(path);
        ASSERT_FALSE(held.Failed());
        EXPECT_FALSE(files.Write(held.Value(), content).Failed());
        EXPECT_FALSE(files.MoveOver(held.Value(), path, folder.Path(target), true).Failed());
        EXPECT_FALSE(files.Close(held.Value()).Failed());
    }
    // Compared element by element: the names stand in alphabetical order, not in the order the
    // files were made.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fresh.txt", "old.txt"}));
    EXPECT_EQ(folder.Read("old.txt"), "new");
    EXPECT_EQ(folder.Read("fresh.txt"), "other");
}

TEST_F(SystemFileSystemTest, AReplaceRefusesAReadOnlyFileAndAFolder) {
    folder.Write("read-only.txt", "old");
    folder.MakeReadOnly("read-only.txt");
    folder.MakeFolder("folder.txt");
    EXPECT_TRUE(files.AttributesOf(folder.Path("read-only.txt"))->readOnly);
    EXPECT_FALSE(files.AttributesOf(folder.Path("folder.txt")).has_value());
    for (const char* target : {"read-only.txt", "folder.txt"}) {
        WaitBudget budget(files);
        EXPECT_EQ(ReplaceWholeFile(files, folder.Path(target), "new", Existing::Replace, budget).failure,
                  ReplaceFailure::CannotCreate)
            << target;
    }
    EXPECT_EQ(folder.Read("read-only.txt"), "old");
    // No temporary file is listed: a refused replace has to clean up after itself.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"folder.txt", "read-only.txt"}));
}

TEST_F(SystemFileSystemTest, FullPathIsAbsoluteAndNormalised) {
    const std::filesystem::path root = folder.Root();
    // Neither sub nor a.txt is created, so the path has to be normalised without their being on
    // disk.
    const std::string detour = (root / "sub" / ".." / "." / "a.txt").string();
    EXPECT_EQ(files.FullPath(detour), (root / "a.txt").string());
    EXPECT_EQ(files.FullPath("a.txt"), (std::filesystem::current_path() / "a.txt").string());
}

#ifndef _WIN32
TEST_F(SystemFileSystemTest, ErrorTextIsTheSystemsText) {
    EXPECT_EQ(files.ErrorText(Status::Failure(ENOENT)), "No such file or directory");
}
#endif

}  // namespace
}  // namespace mzb::platform
