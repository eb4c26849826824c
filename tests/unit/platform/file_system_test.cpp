// The build's own implementation of the seam, natively and under Wine.
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/atomic_replace.h"
#include "platform/temporary_file.h"
#include "support/scratch_folder.h"

namespace mzb::platform {
namespace {

using testing::ScratchFolder;

class SystemFileSystemTest : public ::testing::Test {
protected:
    FileSystem& files = SystemFileSystem();
    ScratchFolder folder;
};

TEST_F(SystemFileSystemTest, ExecutablePathNamesThisProgram) {
    const std::filesystem::path executable = files.ExecutablePath();
    EXPECT_TRUE(executable.is_absolute()) << executable;
    EXPECT_EQ(executable.stem().string(), "unit_platform");
}

TEST_F(SystemFileSystemTest, FileExistsForFilesOnly) {
    folder.Write("file.txt", "x");
    folder.Write("empty.txt", "");
    folder.MakeFolder("folder.txt");
    EXPECT_TRUE(files.FileExists(folder.Path("file.txt")));
    EXPECT_TRUE(files.FileExists(folder.Path("empty.txt")));
    EXPECT_FALSE(files.FileExists(folder.Path("folder.txt")));
    EXPECT_FALSE(files.FileExists(folder.Path("missing.txt")));
}

TEST_F(SystemFileSystemTest, ReadsEveryByteOfTheFile) {
    std::string bytes("a\0b\r\n\r\xFF\n", 8);
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>('0' + i % 43);  // more than one read's worth
    folder.Write("a.txt", bytes);
    folder.Write("empty.txt", "");

    const StatusOr<ByteBuffer> read = files.ReadWholeFile(folder.Path("a.txt"));
    ASSERT_FALSE(read.Failed());
    EXPECT_EQ(View(read.Value()), bytes);
    const StatusOr<ByteBuffer> empty = files.ReadWholeFile(folder.Path("empty.txt"));
    ASSERT_FALSE(empty.Failed());
    EXPECT_EQ(View(empty.Value()), "");
}

TEST_F(SystemFileSystemTest, ReadFailsForAMissingFileAndAFolder) {
    folder.MakeFolder("folder");
    for (const char* name : {"missing.txt", "folder", "no-such-folder/a.txt"}) {
        const StatusOr<ByteBuffer> read = files.ReadWholeFile(folder.Path(name));
        EXPECT_TRUE(read.Failed()) << name;
        const std::string text = files.ErrorText(read.GetStatus());
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_NE(text.back(), '.') << text;
    }
}

TEST_F(SystemFileSystemTest, CreateNewNeverOpensAnExistingFile) {
    folder.Write("line.txt", "old");
    folder.MakeFolder("folder");
    for (const char* name : {"line.txt", "folder"}) {
        const StatusOr<FileHandle> created = files.CreateNew(folder.Path(name));
        ASSERT_TRUE(created.Failed()) << name;
        EXPECT_EQ(created.GetStatus().Kind(), FailureKind::AlreadyExists) << name;
    }
    const StatusOr<FileHandle> missingFolder = files.CreateNew(folder.Path("missing/line.txt"));
    ASSERT_TRUE(missingFolder.Failed());
    EXPECT_EQ(missingFolder.GetStatus().Kind(), FailureKind::Other);
    EXPECT_EQ(folder.Read("line.txt"), "old");
}

TEST_F(SystemFileSystemTest, CreateFileBesideMakesANewFileInTheSameFolder) {
    folder.Write("line.txt", "old");
    const std::string target = folder.Path("line.txt");
    const StatusOr<TemporaryFile> first = CreateFileBeside(files, target);
    const StatusOr<TemporaryFile> second = CreateFileBeside(files, target);
    ASSERT_FALSE(first.Failed());
    ASSERT_FALSE(second.Failed());
    EXPECT_NE(first.Value().path, second.Value().path);
    EXPECT_EQ(std::filesystem::path(first.Value().path).parent_path(), std::filesystem::path(target).parent_path());
    EXPECT_FALSE(files.Write(first.Value().handle, "new").Failed());
    EXPECT_FALSE(files.Close(first.Value().handle).Failed());
    EXPECT_FALSE(files.Close(second.Value().handle).Failed());
    EXPECT_EQ(folder.Read("line.txt"), "old");
    EXPECT_EQ(View(files.ReadWholeFile(first.Value().path).Value()), "new");
    EXPECT_EQ(folder.Names().size(), 3u);
}

TEST_F(SystemFileSystemTest, CreateFileBesideFailsWithoutTheFolder) {
    EXPECT_TRUE(CreateFileBeside(files, folder.Path("missing/line.txt")).Failed());
}

TEST_F(SystemFileSystemTest, MoveOverReplacesAFileAndCreatesAMissingOne) {
    folder.Write("old.txt", "old");
    folder.Write("new.txt", "new");
    folder.Write("other.txt", "other");
    EXPECT_FALSE(files.MoveOver(folder.Path("new.txt"), folder.Path("old.txt")).Failed());
    EXPECT_FALSE(files.MoveOver(folder.Path("other.txt"), folder.Path("fresh.txt")).Failed());
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fresh.txt", "old.txt"}));
    EXPECT_EQ(folder.Read("old.txt"), "new");
    EXPECT_EQ(folder.Read("fresh.txt"), "other");
}

TEST_F(SystemFileSystemTest, MoveIntoPlaceRefusesAReadOnlyFileAndAFolder) {
    folder.Write("new.txt", "new");
    folder.Write("read-only.txt", "old");
    folder.MakeReadOnly("read-only.txt");
    folder.MakeFolder("folder.txt");
    EXPECT_TRUE(files.IsReadOnlyFile(folder.Path("read-only.txt")));
    EXPECT_FALSE(files.IsReadOnlyFile(folder.Path("new.txt")));
    EXPECT_FALSE(files.IsReadOnlyFile(folder.Path("folder.txt")));
    EXPECT_TRUE(MoveIntoPlace(files, folder.Path("new.txt"), folder.Path("read-only.txt")).Failed());
    EXPECT_TRUE(MoveIntoPlace(files, folder.Path("new.txt"), folder.Path("folder.txt")).Failed());
    EXPECT_EQ(folder.Read("read-only.txt"), "old");
    EXPECT_EQ(folder.Read("new.txt"), "new");
}

TEST_F(SystemFileSystemTest, FullPathIsAbsoluteAndNormalised) {
    const std::filesystem::path root = folder.Root();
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
