// The Win32 seam against the system itself: sharing, the module's path and
// the system's texts.
#include "platform/file_system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/other_program_handle.h"
#include "support/scratch_folder.h"

namespace mzb::platform {
namespace {

using testing::ScratchFolder;

using testing::OtherProgramHandle;

// Runs the real file system object and checks it against direct Win32 calls, or against a second
// handle whose access and share modes the test picks. Windows checks sharing for each open handle,
// not each process, so that handle can stand in for another program. Each test gets its own
// fixture, and so its own folder.
class Win32FileSystemTest : public ::testing::Test {
protected:
    FileSystem& files = SystemFileSystem();
    ScratchFolder folder;
};

TEST_F(Win32FileSystemTest, ExecutablePathIsTheProcesssModule) {
    char path[MAX_PATH] = {};
    // A null module means the executable of the running process. A path that does not fit in
    // MAX_PATH would be cut short here and the comparison would fail.
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    EXPECT_EQ(files.ExecutablePath(), path);
}

TEST_F(Win32FileSystemTest, ReadLetsOthersReadButNotWrite) {
    folder.Write("a.txt", "abc");
    const std::string path = folder.Path("a.txt");
    {
        // This handle shares reading only, so the read succeeds only if it asks for no write
        // access.
        const OtherProgramHandle reader(path, GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(reader.IsOpen());
        EXPECT_EQ(View(files.ReadWholeFile(path).Value()), "abc");
    }
    {
        // The writer shares both reading and writing, so the refusal below must come from the
        // share mode of the read itself.
        const OtherProgramHandle writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(writer.IsOpen());
        const StatusOr<ByteBuffer> read = files.ReadWholeFile(path);
        ASSERT_TRUE(read.Failed());
        EXPECT_EQ(read.GetStatus().SystemCode(), static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
    }
    // Closed again: nothing of the read holds the file.
    const OtherProgramHandle exclusive(path, GENERIC_READ | GENERIC_WRITE, 0);
    EXPECT_TRUE(exclusive.IsOpen());
}

TEST_F(Win32FileSystemTest, MoveOverFailsWhileAnotherProgramHoldsTheFile) {
    folder.Write("line.txt", "old");
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> held = files.OpenTemporary(path);
    ASSERT_FALSE(held.Failed());
    ASSERT_FALSE(files.Write(held.Value(), "new").Failed());
    // Neither share mode includes FILE_SHARE_DELETE, which replacing an open file needs. The
    // second round moves the same handle again, so a failed move must leave it usable.
    for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
        const OtherProgramHandle holder(folder.Path("line.txt"), GENERIC_READ, sharing);
        ASSERT_TRUE(holder.IsOpen());
        EXPECT_TRUE(files.MoveOver(held.Value(), path, folder.Path("line.txt"), true).Failed()) << sharing;
    }
    files.CloseAndRemove(held.Value(), path);
    EXPECT_EQ(folder.Read("line.txt"), "old");
}

// Another process asks for a temporary file that this one holds.
TEST_F(Win32FileSystemTest, AHeldTemporaryFileIsInUseForEveryOtherOpener) {
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> held = files.OpenTemporary(path);
    ASSERT_FALSE(held.Failed());
    // This opener shares everything, so only the holder's own share mode can refuse it.
    const OtherProgramHandle other(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    EXPECT_FALSE(other.IsOpen());
    // Read before any other system call, which could overwrite the thread's last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    files.CloseAndRemove(held.Value(), path);
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(Win32FileSystemTest, ErrorTextIsTheSystemsMessageTrimmed) {
    char raw[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        ERROR_SHARING_VIOLATION, 0, raw, sizeof raw, nullptr);
    std::string expected(raw, length);
    // A text ending in ".\r\n" loses all three characters. Without the cast, where char is signed,
    // bytes from 0x80 up would count as negative and be trimmed from localized messages.
    while (!expected.empty() && (expected.back() == '.' || static_cast<unsigned char>(expected.back()) <= ' ')) {
        expected.pop_back();
    }
    // A failed FormatMessageA returns length 0, and two empty texts would then compare equal.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(files.ErrorText(Status::Failure(ERROR_SHARING_VIOLATION)), expected);
}

TEST_F(Win32FileSystemTest, FullPathIsTheSystemsExpansion) {
    char expected[MAX_PATH] = {};
    // A relative path depends on the current directory, so the system supplies the expected value;
    // the absolute one below has a fixed answer.
    GetFullPathNameA("x\\..\\y\\.\\a.txt", MAX_PATH, expected, nullptr);
    EXPECT_EQ(files.FullPath("x\\..\\y\\.\\a.txt"), expected);
    EXPECT_EQ(files.FullPath("C:\\a\\..\\b.txt"), "C:\\b.txt");
}

}  // namespace
}  // namespace mzb::platform
