// The build's own implementation of the seam, natively and under Wine.
#include "platform/system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/temporary_file.h"
#include "platform/waiting.h"
#include "support/scratch_folder.h"
#include "support/take_temporary.h"

namespace mzb::platform {
namespace {

using testing::ScratchFolder;

// Runs each test against the real disk and clock through the System seam. A handle comes from one
// of three calls: CreateNew for a name that must be free, OpenExisting for a file already there,
// which CheckTakeOver then judges, and OpenInPlace for a file changed where it lies. The tests
// close each handle they obtain, with Close or CloseAndRemove, before they look at what the folder
// finally holds.
class OperatingSystemTest : public ::testing::Test {
protected:
    System& files = OperatingSystem();
    ScratchFolder folder;
};

TEST_F(OperatingSystemTest, ExecutablePathNamesThisProgram) {
    const std::filesystem::path executable = files.ExecutablePath();
    EXPECT_TRUE(executable.is_absolute()) << executable;
    // Compared without the extension, so that one expected name serves Windows and the other
    // systems.
    EXPECT_EQ(executable.stem().string(), "unit_platform");
}

TEST_F(OperatingSystemTest, FileExistsForFilesOnly) {
    folder.Write("file.txt", "x");
    folder.Write("empty.txt", "");
    folder.MakeFolder("folder.txt");
    EXPECT_TRUE(FileExists(files, folder.Path("file.txt")));
    EXPECT_TRUE(FileExists(files, folder.Path("empty.txt")));
    // The .txt ending must not make a folder count as a file, while the empty file above does
    // count.
    EXPECT_FALSE(FileExists(files, folder.Path("folder.txt")));
    EXPECT_FALSE(FileExists(files, folder.Path("missing.txt")));
}

TEST_F(OperatingSystemTest, ReadsEveryByteOfTheFile) {
    // Eight bytes, counted by hand because of the embedded zero. They include 0xFF, which as a
    // signed char equals the usual EOF value of -1, so a read that mixed the two up would stop
    // early.
    std::string bytes("a\0b\r\n\r\xFF\n", 8);
    // The printable run makes the file 200008 bytes long, so an implementation that reads in
    // smaller pieces has to join them in order and without a gap.
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>('0' + i % 43);  // more than one read's worth
    folder.Write("a.txt", bytes);
    folder.Write("empty.txt", "");

    const StatusOr<ByteBuffer> read = files.ReadWholeFile(folder.Path("a.txt"));
    ASSERT_FALSE(read.Failed());
    EXPECT_EQ(View(read.Value()), bytes);
    const StatusOr<ByteBuffer> empty = files.ReadWholeFile(folder.Path("empty.txt"));
    ASSERT_FALSE(empty.Failed());
    // Zero bytes read is a success with an empty buffer, which callers can tell from a file that
    // could not be read.
    EXPECT_EQ(View(empty.Value()), "");
}

TEST_F(OperatingSystemTest, ReadFailsForAMissingFileAndAFolder) {
    folder.MakeFolder("folder");
    for (const char* name : {"missing.txt", "folder", "no-such-folder/a.txt"}) {
        const StatusOr<ByteBuffer> read = files.ReadWholeFile(folder.Path(name));
        EXPECT_TRUE(read.Failed()) << name;
        // The text is made from the Status alone, so the failed read has to leave enough in it for
        // a message.
        const std::string text = files.ErrorText(read.GetStatus());
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_NE(text.back(), '.') << text;
    }
}

TEST_F(OperatingSystemTest, CreateNewMakesAnEmptyFileHeldByItsOpenerAlone) {
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> first = files.CreateNew(path);
    ASSERT_FALSE(first.Failed());
    EXPECT_EQ(folder.Read("~line.txt.tmp"), "");
    // The two refusals below differ by the call, not by the state of the file: CreateNew reports
    // that the name exists, OpenExisting that somebody holds the file. A caller needs the second
    // answer to know that the name may come free.
    const StatusOr<FileHandle> second = files.CreateNew(path);
    ASSERT_TRUE(second.Failed());
    EXPECT_EQ(second.GetStatus().Kind(), FailureKind::AlreadyExists);
    const StatusOr<FileHandle> other = files.OpenExisting(path);
    ASSERT_TRUE(other.Failed());
    EXPECT_EQ(other.GetStatus().Kind(), FailureKind::InUse);
    EXPECT_FALSE(files.CloseAndRemove(first.Value(), path).Failed());
    EXPECT_TRUE(folder.Names().empty());
    // Works only if the removal above really freed the name, since CreateNew refuses whatever is
    // there.
    const StatusOr<FileHandle> again = files.CreateNew(path);
    ASSERT_FALSE(again.Failed());
    EXPECT_FALSE(files.CloseAndRemove(again.Value(), path).Failed());
}

// Whatever has the name stays as it was.
TEST_F(OperatingSystemTest, CreateNewLeavesAnyNameThereAlone) {
    folder.Write("file.txt", "old");
    folder.MakeFolder("folder.txt");
    // A folder has to give the same kind as a file, so a caller need not tell the two apart to
    // learn that the name is taken.
    for (const char* name : {"file.txt", "folder.txt"}) {
        const StatusOr<FileHandle> created = files.CreateNew(folder.Path(name));
        ASSERT_TRUE(created.Failed()) << name;
        EXPECT_EQ(created.GetStatus().Kind(), FailureKind::AlreadyExists) << name;
    }
    EXPECT_EQ(folder.Read("file.txt"), "old");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"file.txt", "folder.txt"}));
}

TEST_F(OperatingSystemTest, CreateNewFailsForGoodWithoutTheFolder) {
    const StatusOr<FileHandle> created = files.CreateNew(folder.Path("missing/~line.txt.tmp"));
    ASSERT_TRUE(created.Failed());
    // Those two kinds stand for a name that is held or taken, which can change with time. A
    // missing folder must not look like either; which kind it does give is left open.
    EXPECT_NE(created.GetStatus().Kind(), FailureKind::InUse);
    EXPECT_NE(created.GetStatus().Kind(), FailureKind::AlreadyExists);
}

TEST_F(OperatingSystemTest, APlainFileLeftAtANameMayBeTakenOverAndRemoved) {
    folder.Write("~line.txt.tmp", "half-written by a process that died");
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> opened = files.OpenExisting(path);
    ASSERT_FALSE(opened.Failed());
    // The check takes the open handle as well as the path and runs before the removal, so the file
    // stays held from the check until it is gone.
    EXPECT_FALSE(files.CheckTakeOver(opened.Value(), path).Failed());
    EXPECT_FALSE(files.CloseAndRemove(opened.Value(), path).Failed());
    EXPECT_TRUE(folder.Names().empty());
}

// A second name of a file elsewhere is never the module's to remove or write.
TEST_F(OperatingSystemTest, AFileWithASecondNameIsNotToBeTakenOver) {
    folder.Write("other.txt", "the user's");
    // A hard link gives one file two names, so writing through the temporary name would change the
    // user's other.txt as well.
    std::filesystem::create_hard_link(folder.Path("other.txt"), folder.Path("~line.txt.tmp"));
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> opened = files.OpenExisting(path);
    // Opening succeeds; it is CheckTakeOver that finds the second name. A caller that skipped the
    // check would hold a file it must not write.
    ASSERT_FALSE(opened.Failed());
    const Status checked = files.CheckTakeOver(opened.Value(), path);
    EXPECT_EQ(checked.Kind(), FailureKind::NameTaken);
    // Close and not CloseAndRemove: after a refusal the handle is given back and the name stays.
    EXPECT_FALSE(files.Close(opened.Value()).Failed());
    EXPECT_EQ(folder.Read("other.txt"), "the user's");
    EXPECT_EQ(folder.Read("~line.txt.tmp"), "the user's");
}

TEST_F(OperatingSystemTest, AReadOnlyFileIsNotToBeTakenOver) {
    folder.Write("~line.txt.tmp", "kept");
    folder.MakeReadOnly("~line.txt.tmp");
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> opened = files.OpenExisting(path);
    ASSERT_FALSE(opened.Failed());
    // The check has to refuse this itself: on POSIX systems the right to remove a file comes from
    // its folder, so the file's own read-only mode would not stop the removal.
    EXPECT_EQ(files.CheckTakeOver(opened.Value(), path).Kind(), FailureKind::AccessDenied);
    EXPECT_FALSE(files.Close(opened.Value()).Failed());
    EXPECT_EQ(folder.Read("~line.txt.tmp"), "kept");
}

// Moved over its target while still held: a process that waited for the
// temporary file gets a new one, never the moved file.
TEST_F(OperatingSystemTest, AFileMovedIntoPlaceFreesItsName) {
    folder.Write("line.txt", "old");
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> held = files.CreateNew(path);
    ASSERT_FALSE(held.Failed());
    EXPECT_FALSE(files.Write(held.Value(), "new").Failed());
    EXPECT_FALSE(files.MoveOver(held.Value(), path, folder.Path("line.txt")).Failed());
    // Flushes the move under the target's name and through the handle that was moved, so it has to
    // come after MoveOver and before Close.
    EXPECT_FALSE(files.FlushMove(held.Value(), folder.Path("line.txt")).Failed());
    // CreateNew fails on any existing name, so success proves that the move left nothing behind at
    // the temporary path, although the moved file is still open.
    const StatusOr<FileHandle> next = files.CreateNew(path);
    ASSERT_FALSE(next.Failed());
    EXPECT_FALSE(files.Close(held.Value()).Failed());
    // Removes the second file by the temporary name; the first now lies at line.txt and must
    // survive this.
    EXPECT_FALSE(files.CloseAndRemove(next.Value(), path).Failed());
    EXPECT_EQ(folder.Read("line.txt"), "new");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"line.txt"});
}

// Only that it moves on, and never back: under Wine the tick count moves in
// steps of several milliseconds, so a short sleep may show as less.
TEST_F(OperatingSystemTest, TheSteadyClockMovesOnOverASleep) {
    const std::uint64_t before = files.MonotonicMilliseconds();
    std::uint64_t now = before;
    // At most 100 sleeps of 20 ms, 2 seconds as asked for. A stale reading equal to before just
    // leads to another round.
    for (int i = 0; i < 100 && now == before; ++i) {
        files.Sleep(20);
        const std::uint64_t later = files.MonotonicMilliseconds();
        // A step back fails here and ends the loop too: from 1000 to 990, now becomes 990, differs
        // from before, and the last check fails as well.
        EXPECT_GE(later, now);
        now = later;
    }
    EXPECT_GT(now, before);
}

TEST_F(OperatingSystemTest, MoveOverReplacesAFileAndCreatesAMissingOne) {
    folder.Write("old.txt", "old");
    // Both pairs have the type pair of const char pointers, since std::pair deduces decayed types.
    // Literals of different lengths can therefore share one list.
    for (const auto& [target, content] : {std::pair{"old.txt", "new"}, std::pair{"fresh.txt", "other"}}) {
        const std::string path = folder.Path("~x.tmp");
        // In the second round this succeeds only because the first move took the temporary name
        // away.
        const StatusOr<FileHandle> held = files.CreateNew(path);
        ASSERT_FALSE(held.Failed());
        EXPECT_FALSE(files.Write(held.Value(), content).Failed());
        EXPECT_FALSE(files.MoveOver(held.Value(), path, folder.Path(target)).Failed());
        EXPECT_FALSE(files.Close(held.Value()).Failed());
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fresh.txt", "old.txt"}));
    EXPECT_EQ(folder.Read("old.txt"), "new");
    EXPECT_EQ(folder.Read("fresh.txt"), "other");
}

TEST_F(OperatingSystemTest, AReplaceRefusesAReadOnlyFileAndAFolder) {
    folder.Write("read-only.txt", "old");
    folder.MakeReadOnly("read-only.txt");
    folder.MakeFolder("folder.txt");
    // The attributes mark the read-only file, whereas a folder has none to give, just like a path
    // that is no file.
    EXPECT_TRUE(files.AttributesOf(folder.Path("read-only.txt"))->readOnly);
    EXPECT_FALSE(files.AttributesOf(folder.Path("folder.txt")).has_value());
    for (const char* target : {"read-only.txt", "folder.txt"}) {
        WaitBudget budget(files);
        StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, folder.Path(target), budget);
        // Taking the temporary file works even for these targets, because it has a name of its
        // own; the refusal is expected from Replace.
        ASSERT_FALSE(taken.Failed()) << target;
        // Value is called on an rvalue to move the TemporaryFile out, so taken must not be used
        // after this line.
        const Status replaced = std::move(taken).Value().Replace(folder.Path(target), "new", budget);
        EXPECT_TRUE(replaced.Failed()) << target;
        // Tells a target that cannot be replaced from content that could not be written.
        EXPECT_NE(replaced.Kind(), FailureKind::WriteFailed) << target;
    }
    EXPECT_EQ(folder.Read("read-only.txt"), "old");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"folder.txt", "read-only.txt"}));
}

// Read once, then written and cut at the end only: the bytes before stay.
TEST_F(OperatingSystemTest, AFileOpenedInPlaceIsReadAndChangedAtItsEnd) {
    folder.Write("line.txt", "T\r\na\r\n");
    // Opens the file anew for each change and closes it again, so the reads in between see a file
    // that nobody holds. The ASSERT leaves only this lambda: if the open fails, work is not run
    // and the test goes on to its next expectation.
    const auto change = [&](const auto& work) {
        const StatusOr<FileHandle> opened = files.OpenInPlace(folder.Path("line.txt"));
        ASSERT_FALSE(opened.Failed());
        work(opened.Value());
        EXPECT_FALSE(files.Close(opened.Value()).Failed());
    };
    change([&](FileHandle file) {
        EXPECT_EQ(View(files.ReadAll(file).Value()), "T\r\na\r\n");
        // Offset 6 is the end of the six bytes T, CR, LF, a, CR, LF, so the write appends and
        // makes the file 11 bytes long.
        EXPECT_FALSE(files.WriteAt(file, 6, "new\r\n").Failed());
        EXPECT_FALSE(files.MarkChanged(file).Failed());
        EXPECT_FALSE(files.Flush(file).Failed());
    });
    EXPECT_EQ(folder.Read("line.txt"), "T\r\na\r\nnew\r\n");
    // Keeps the first 3 bytes, T and its line end, and drops the other 8.
    change([&](FileHandle file) { EXPECT_FALSE(files.CutAt(file, 3).Failed()); });
    EXPECT_EQ(folder.Read("line.txt"), "T\r\n");
    change([&](FileHandle file) {
        // Cuts to the single byte T; the write at offset 1 then adds five bytes right behind it,
        // which gives six.
        EXPECT_FALSE(files.CutAt(file, 1).Failed());
        EXPECT_FALSE(files.WriteAt(file, 1, "\r\nb\r\n").Failed());  // at the offset, wherever a read ended
    });
    EXPECT_EQ(folder.Read("line.txt"), "T\r\nb\r\n");
    // A change in place leaves no temporary file beside the line file.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"line.txt"});
}

// What a change in place must not touch, it refuses before anything is
// written: the rewrite of the whole file decides about it as before.
TEST_F(OperatingSystemTest, OpenInPlaceRefusesWhatIsNoPlainWritableFileOfOneName) {
    folder.Write("other.txt", "the user's");
    // Unlike OpenExisting, which opens linked and read-only files and leaves the verdict to
    // CheckTakeOver, OpenInPlace refuses them itself and with the same kinds.
    std::filesystem::create_hard_link(folder.Path("other.txt"), folder.Path("linked.txt"));
    folder.Write("read-only.txt", "kept");
    folder.MakeReadOnly("read-only.txt");
    folder.MakeFolder("folder.txt");
    const struct {
        const char* name;
        FailureKind kind;
    } cases[] = {{"linked.txt", FailureKind::NameTaken},
                 {"read-only.txt", FailureKind::AccessDenied},
                 {"missing.txt", FailureKind::NotFound}};
    for (const auto& c : cases) {
        const StatusOr<FileHandle> opened = files.OpenInPlace(folder.Path(c.name));
        ASSERT_TRUE(opened.Failed()) << c.name;
        EXPECT_EQ(opened.GetStatus().Kind(), c.kind) << c.name;
    }
    // Only the failure is required for a folder, not a particular kind, so it stands outside the
    // table.
    EXPECT_TRUE(files.OpenInPlace(folder.Path("folder.txt")).Failed());
    EXPECT_EQ(folder.Read("linked.txt"), "the user's");
    EXPECT_EQ(folder.Read("read-only.txt"), "kept");
}

// Every spelling of one file gives the same text; a file not there yet
// takes its folder's form.
TEST_F(OperatingSystemTest, CanonicalPathIsOneFormForEverySpelling) {
    // Made on disk because the spellings below go through it: a system that resolves a path step
    // by step could not pass "sub/.." without it.
    folder.MakeFolder("sub");
    folder.Write("line.txt", "x");
    // Later expectations are built from this result and not from the scratch folder's own path,
    // whose text may differ from the canonical form.
    const std::string canonical = files.CanonicalPath(folder.Path("line.txt"));
    EXPECT_TRUE(std::filesystem::path(canonical).is_absolute()) << canonical;
    EXPECT_EQ(std::filesystem::path(canonical).filename().string(), "line.txt");
    const std::string root = folder.Root();
    // The cast is needed on Windows, where preferred_separator is a wchar_t and could not be added
    // to a std::string.
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    // Three spellings of one file: a detour through sub and back, a single dot, and a doubled
    // separator.
    for (const std::string& spelling :
         {root + separator + "sub" + separator + ".." + separator + "line.txt",
          root + separator + "." + separator + "line.txt", root + separator + separator + "line.txt"}) {
        EXPECT_EQ(files.CanonicalPath(spelling), canonical) << spelling;
    }
    const std::string missing =
        files.CanonicalPath(root + separator + "sub" + separator + ".." + separator + "new.txt");
    // "line.txt" has 8 characters, so cutting them leaves the canonical folder with its separator,
    // to which the new name is added.
    EXPECT_EQ(missing, canonical.substr(0, canonical.size() - 8) + "new.txt");
}

TEST_F(OperatingSystemTest, FullPathIsAbsoluteAndNormalised) {
    const std::filesystem::path root = folder.Root();
    // Unlike the canonical path's test, this one makes no sub folder: the detour has to vanish
    // without it.
    const std::string detour = (root / "sub" / ".." / "." / "a.txt").string();
    EXPECT_EQ(files.FullPath(detour), (root / "a.txt").string());
    // A bare name is taken relative to the process's current folder, not to the program's.
    EXPECT_EQ(files.FullPath("a.txt"), (std::filesystem::current_path() / "a.txt").string());
}

#ifndef _WIN32
TEST_F(OperatingSystemTest, ErrorTextIsTheSystemsText) {
    // ENOENT is an errno value with a fixed English text here; Windows has its own codes and
    // texts, so the test is not built there.
    EXPECT_EQ(files.ErrorText(Status::Failure(ENOENT)), "No such file or directory");
}
#endif

}  // namespace
}  // namespace mzb::platform
