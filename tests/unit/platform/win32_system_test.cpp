// The Win32 seam against the system itself: sharing, the module's path and
// the system's texts.
#include "platform/system.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "platform/temporary_file.h"
#include "platform/win32/failure_kinds.h"
#include "support/other_program_handle.h"
#include "support/scratch_folder.h"
#include "support/take_temporary.h"

namespace mzb::platform {
namespace {

using testing::ScratchFolder;

using testing::OtherProgramHandle;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class Win32SystemTest : public ::testing::Test {
protected:
    System& files = OperatingSystem();
    ScratchFolder folder;
};

TEST_F(Win32SystemTest, ExecutablePathIsTheProcesssModule) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    EXPECT_EQ(files.ExecutablePath(), path);
}

TEST_F(Win32SystemTest, ReadLetsOthersReadButNotWrite) {
    folder.Write("a.txt", "abc");
    const std::string path = folder.Path("a.txt");
    {
        const OtherProgramHandle reader(path, GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(reader.IsOpen());
        EXPECT_EQ(View(files.ReadWholeFile(path).Value()), "abc");
    }
    {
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

// A replace of a file that another program holds open waits, since the
// holder lets go, and names the cause; Wine, like a Windows without the
// POSIX rename, refuses it whatever the holder shares. A read-only file or
// a folder refuses for good.
TEST_F(Win32SystemTest, MoveOverIsRefusedWhileAnotherProgramHoldsTheFile) {
    folder.Write("line.txt", "old");
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> held = files.CreateNew(path);
    ASSERT_FALSE(held.Failed());
    ASSERT_FALSE(files.Write(held.Value(), "new").Failed());
    for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
        const OtherProgramHandle holder(folder.Path("line.txt"), GENERIC_READ, sharing);
        ASSERT_TRUE(holder.IsOpen());
        const Status moved = files.MoveOver(held.Value(), path, folder.Path("line.txt"));
        ASSERT_TRUE(moved.Failed()) << sharing;
        EXPECT_EQ(moved.Kind(), FailureKind::InUse) << sharing;
        EXPECT_EQ(moved.SystemCode(), static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION)) << sharing;
    }
    EXPECT_FALSE(files.MoveOver(held.Value(), path, folder.Path("line.txt")).Failed());
    EXPECT_FALSE(files.Close(held.Value()).Failed());
    EXPECT_EQ(folder.Read("line.txt"), "new");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"line.txt"});
}

// A viewer that keeps the file open to read it, whatever else it shares,
// does not keep a change in place out; a program that writes the file, or
// lets no one else write it, does, for as long as it holds the file. While
// the change lasts, the module's own reads and other writers are kept out,
// readers that let others write are not.
TEST_F(Win32SystemTest, OpenInPlaceLetsReadersInAndKeepsWritersOut) {
    folder.Write("line.txt", "T\r\n");
    const std::string path = folder.Path("line.txt");
    for (const DWORD sharing : {DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}, kShareAll}) {
        const OtherProgramHandle viewer(path, GENERIC_READ, sharing);
        ASSERT_TRUE(viewer.IsOpen());
        const StatusOr<FileHandle> opened = files.OpenInPlace(path);
        ASSERT_FALSE(opened.Failed()) << sharing;
        EXPECT_FALSE(files.Close(opened.Value()).Failed());
    }
    const struct {
        DWORD access;
        DWORD sharing;
    } keepingOut[] = {{GENERIC_READ, 0},
                      {GENERIC_READ, FILE_SHARE_READ},
                      {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE},
                      {GENERIC_WRITE, kShareAll},
                      {GENERIC_READ | GENERIC_WRITE, kShareAll}};
    for (const auto& holding : keepingOut) {
        const OtherProgramHandle holder(path, holding.access, holding.sharing);
        ASSERT_TRUE(holder.IsOpen());
        const StatusOr<FileHandle> opened = files.OpenInPlace(path);
        ASSERT_TRUE(opened.Failed()) << holding.access << " " << holding.sharing;
        EXPECT_EQ(opened.GetStatus().Kind(), FailureKind::InUse) << holding.access << " " << holding.sharing;
    }
    const StatusOr<FileHandle> opened = files.OpenInPlace(path);
    ASSERT_FALSE(opened.Failed());
    const StatusOr<ByteBuffer> read = files.ReadWholeFile(path);
    ASSERT_TRUE(read.Failed());
    EXPECT_EQ(read.GetStatus().Kind(), FailureKind::InUse);
    EXPECT_FALSE(OtherProgramHandle(path, GENERIC_WRITE, kShareAll).IsOpen());
    EXPECT_FALSE(OtherProgramHandle(path, DELETE, kShareAll).IsOpen());
    EXPECT_FALSE(OtherProgramHandle(path, GENERIC_READ, FILE_SHARE_READ).IsOpen());
    EXPECT_TRUE(OtherProgramHandle(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE).IsOpen());
    EXPECT_FALSE(files.Close(opened.Value()).Failed());
    EXPECT_EQ(View(files.ReadWholeFile(path).Value()), "T\r\n");
}

TEST_F(Win32SystemTest, OpenInPlaceRefusesADevice) {
    for (const std::string& path : {folder.Path("COM1"), folder.Path("NUL.txt"), std::string("\\\\.\\COM1")}) {
        const StatusOr<FileHandle> opened = files.OpenInPlace(path);
        ASSERT_TRUE(opened.Failed()) << path;
        EXPECT_EQ(opened.GetStatus().SystemCode(), static_cast<std::uint32_t>(ERROR_BAD_DEVICE)) << path;
    }
}

// A change in place marks the file for the backup, as a replace does, and
// takes nothing of what the user set.
TEST_F(Win32SystemTest, AFileChangedInPlaceIsMarkedForTheBackupAndKeepsWhatTheUserSet) {
    folder.Write("line.txt", "old");
    const std::string path = folder.Path("line.txt");
    for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_NORMAL}, DWORD{FILE_ATTRIBUTE_HIDDEN},
                                   DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE}}) {
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), attributes));
        const StatusOr<FileHandle> opened = files.OpenInPlace(path);
        ASSERT_FALSE(opened.Failed());
        EXPECT_FALSE(files.WriteAt(opened.Value(), 3, "!").Failed());
        EXPECT_FALSE(files.MarkChanged(opened.Value()).Failed());
        EXPECT_FALSE(files.Close(opened.Value()).Failed());
        const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        EXPECT_EQ(
            GetFileAttributesA(path.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE),
            kept | FILE_ATTRIBUTE_ARCHIVE)
            << attributes;
    }
}

// A program that keeps a view of the file mapped into its memory (as some
// viewers and indexers do) keeps a cut out, which passes once it lets go;
// bytes behind the end may still be written.
TEST_F(Win32SystemTest, AMappedViewKeepsACutOutForAWhile) {
    folder.Write("line.txt", "T\r\na\r\n");
    const std::string path = folder.Path("line.txt");
    const StatusOr<FileHandle> opened = files.OpenInPlace(path);
    ASSERT_FALSE(opened.Failed());
    {
        const OtherProgramHandle mapper(path, GENERIC_READ, kShareAll);
        ASSERT_TRUE(mapper.IsOpen());
        const HANDLE mapping = CreateFileMappingW(mapper.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr);
        ASSERT_NE(mapping, nullptr);
        const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
        ASSERT_NE(view, nullptr);
        const Status cut = files.CutAt(opened.Value(), 3);
        ASSERT_TRUE(cut.Failed());
        EXPECT_EQ(cut.SystemCode(), static_cast<std::uint32_t>(ERROR_USER_MAPPED_FILE));
        EXPECT_EQ(cut.Kind(), FailureKind::InUse);
        EXPECT_FALSE(files.WriteAt(opened.Value(), 6, "b\r\n").Failed());
        UnmapViewOfFile(view);
        CloseHandle(mapping);
    }
    EXPECT_FALSE(files.CutAt(opened.Value(), 6).Failed());
    EXPECT_FALSE(files.Close(opened.Value()).Failed());
    EXPECT_EQ(folder.Read("line.txt"), "T\r\na\r\n");
}

// Another process asks for a temporary file that this one holds.
TEST_F(Win32SystemTest, AHeldTemporaryFileIsInUseForEveryOtherOpener) {
    const std::string path = folder.Path("~line.txt.tmp");
    const StatusOr<FileHandle> held = files.CreateNew(path);
    ASSERT_FALSE(held.Failed());
    const OtherProgramHandle other(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(files.CloseAndRemove(held.Value(), path).Failed());
    EXPECT_TRUE(folder.Names().empty());
}

// What each refusal means to the waiting, as the system's codes give it. A
// program that locks a range of the file (as some scanners and editors do)
// refuses a read as one that shares nothing does: it passes. (Wine does not
// enforce such locks on a read, so the lock itself is met on Windows only.)
TEST(Win32FailureKinds, AreTheSystemsCodesSorted) {
    const struct {
        DWORD code;
        FailureKind kind;
    } cases[] = {
        {ERROR_SHARING_VIOLATION, FailureKind::InUse},   {ERROR_LOCK_VIOLATION, FailureKind::InUse},
        {ERROR_USER_MAPPED_FILE, FailureKind::InUse},    {ERROR_ACCESS_DENIED, FailureKind::AccessDenied},
        {ERROR_FILE_EXISTS, FailureKind::AlreadyExists}, {ERROR_ALREADY_EXISTS, FailureKind::AlreadyExists},
        {ERROR_FILE_NOT_FOUND, FailureKind::NotFound},   {ERROR_PATH_NOT_FOUND, FailureKind::Other},
        {ERROR_DISK_FULL, FailureKind::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(KindOfError(c.code), c.kind) << c.code;
}

// A crash may leave the temporary file with the attributes of a hidden or
// system line file: it is still the module's, and taken over.
TEST_F(Win32SystemTest, AHiddenSystemLeftoverMayBeTakenOver) {
    folder.Write("~line.txt.tmp", "half");
    const std::string path = folder.Path("~line.txt.tmp");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    const StatusOr<FileHandle> opened = files.OpenExisting(path);
    ASSERT_FALSE(opened.Failed());
    EXPECT_FALSE(files.CheckTakeOver(opened.Value(), path).Failed());
    EXPECT_FALSE(files.CloseAndRemove(opened.Value(), path).Failed());
    EXPECT_TRUE(folder.Names().empty());
}

// The trailing periods and spaces that the system drops, another case, "/"
// for "\", and a short name: each gives the long form on the disk.
TEST_F(Win32SystemTest, CanonicalPathIsTheLongFormOnTheDisk) {
    folder.MakeFolder("Long Folder Name");
    folder.Write("Long Folder Name\\Line File Name.txt", "x");
    const std::string expected = files.CanonicalPath(folder.Path("Long Folder Name\\Line File Name.txt"));
    EXPECT_EQ(expected.substr(expected.size() - 35), "Long Folder Name\\Line File Name.txt") << expected;
    char shortName[MAX_PATH] = {};
    const DWORD length =
        GetShortPathNameA(folder.Path("Long Folder Name\\Line File Name.txt").c_str(), shortName, MAX_PATH);
    std::vector<std::string> spellings = {
        folder.Path("long folder name\\LINE FILE NAME.TXT"), folder.Path("Long Folder Name\\Line File Name.txt."),
        folder.Path("Long Folder Name\\Line File Name.txt  "), folder.Path("Long Folder Name/Line File Name.txt")};
    if (length > 0 && length < MAX_PATH) spellings.push_back(shortName);
    for (const std::string& spelling : spellings) EXPECT_EQ(files.CanonicalPath(spelling), expected) << spelling;
}

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string ContentAt(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(no file)";
    char buffer[256];
    DWORD got = 0;
    ReadFile(file, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(file);
    return std::string(buffer, got);
}

// A folder whose name the code page cannot hold ("Журнал" here) is reached
// by its short name only. Every spelling of a file in it gives one canonical
// form, with those letters as escapes, and the hold's temporary file lies in
// the folder itself, under the file's own name.
TEST_F(Win32SystemTest, AFolderOutsideTheCodePageHasOneCanonicalForm) {
    const std::wstring journal = Wide(folder.Root()) + L"\\\x0416\x0443\x0440\x043D\x0430\x043B";
    ASSERT_TRUE(CreateDirectoryW(journal.c_str(), nullptr));
    const std::wstring line = journal + L"\\line file.txt";
    const HANDLE made = CreateFileW(line.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    CloseHandle(made);
    wchar_t shortFolder[MAX_PATH] = {};
    wchar_t shortLine[MAX_PATH] = {};
    if (GetShortPathNameW(journal.c_str(), shortFolder, MAX_PATH) == 0 ||
        GetShortPathNameW(line.c_str(), shortLine, MAX_PATH) == 0) {
        GTEST_SKIP() << "no short names here";
    }
    const auto narrow = [](const wchar_t* text) { return std::string(text, text + std::wcslen(text)); };
    const std::string byFolder = narrow(shortFolder) + "\\line file.txt";
    const std::string canonical = files.CanonicalPath(byFolder);
    EXPECT_EQ(canonical.rfind("\\\\?\\", 0), 0u) << canonical;
    EXPECT_NE(canonical.find("\\?0416?0443?0440?043d?0430?043b\\line file.txt"), std::string::npos) << canonical;
    EXPECT_EQ(files.CanonicalPath(narrow(shortLine)), canonical);

    WaitBudget budget(files);
    StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, canonical, budget);
    ASSERT_FALSE(taken.Failed()) << files.ErrorText(taken.GetStatus());
    EXPECT_NE(GetFileAttributesW((journal + L"\\~line file.txt.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    WaitBudget noWait(files, 0);
    const StatusOr<TemporaryFile> second =
        testing::TakeTemporaryOf(files, files.CanonicalPath(narrow(shortLine)), noWait);
    ASSERT_TRUE(second.Failed());
    EXPECT_EQ(second.GetStatus().Kind(), FailureKind::InUse);
    ASSERT_FALSE(std::move(taken).Value().Replace(canonical, "T\r\nx\r\n", budget).Failed());
    EXPECT_EQ(ContentAt(line), "T\r\nx\r\n");
    EXPECT_EQ(View(files.ReadWholeFile(canonical).Value()), "T\r\nx\r\n");
}

// The longest name a file has is 255 characters: a line file of such a
// name is written through a temporary file whose name is cut to fit.
TEST_F(Win32SystemTest, ALineFileOfTheLongestNameCanBeWritten) {
    for (const std::size_t length : {251u, 255u}) {
        const std::string path = folder.Path(std::string(length - 4, 'n') + ".txt");
        folder.Write(std::string(length - 4, 'n') + ".txt", "T\r\n");
        WaitBudget budget(files);
        StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, files.CanonicalPath(path), budget);
        ASSERT_FALSE(taken.Failed()) << length << ": " << files.ErrorText(taken.GetStatus());
        ASSERT_FALSE(std::move(taken).Value().Replace(files.CanonicalPath(path), "T\r\nx\r\n", budget).Failed());
        EXPECT_EQ(View(files.ReadWholeFile(path).Value()), "T\r\nx\r\n") << length;
    }
}

// The file functions' own limit of 259 characters is for the line file; its
// temporary file, five characters longer, is written all the same.
TEST_F(Win32SystemTest, APathOfTheSystemsLongestLengthCanBeWritten) {
    std::string path = files.FullPath(folder.Path("a"));
    path.pop_back();
    while (path.size() + 120 < MAX_PATH - 1) {
        path += std::string(100, 'd') + "\\";
        ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path.size();
    }
    path += std::string(MAX_PATH - 1 - path.size() - 4, 'f') + ".txt";
    ASSERT_EQ(path.size(), 259u);
    WaitBudget budget(files);
    StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, files.CanonicalPath(path), budget);
    ASSERT_FALSE(taken.Failed()) << files.ErrorText(taken.GetStatus());
    EXPECT_EQ(taken.Value().Path().size(), 264u);
    ASSERT_FALSE(std::move(taken).Value().Replace(path, "T\r\n", budget).Failed());
    EXPECT_EQ(View(files.ReadWholeFile(path).Value()), "T\r\n");
}

// A backup program that goes by the archive attribute sees every change.
TEST_F(Win32SystemTest, AReplacedFileIsMarkedForTheBackupAndKeepsWhatTheUserSet) {
    folder.Write("line.txt", "old");
    const std::string path = folder.Path("line.txt");
    for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_NORMAL}, DWORD{FILE_ATTRIBUTE_HIDDEN},
                                   DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE}}) {
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), attributes));
        WaitBudget budget(files);
        StatusOr<TemporaryFile> taken = testing::TakeTemporaryOf(files, path, budget);
        ASSERT_FALSE(taken.Failed());
        ASSERT_FALSE(std::move(taken).Value().Replace(path, "new", budget).Failed());
        const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        EXPECT_EQ(
            GetFileAttributesA(path.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE),
            kept | FILE_ATTRIBUTE_ARCHIVE)
            << attributes;
    }
}

// Another thread that takes a turn, keeps it until told, and ends it or not.
struct TurnOwner {
    System& files;
    std::string key;
    HANDLE owned;
    HANDLE end;
    bool endsTurn;
};

DWORD WINAPI OwnTurn(LPVOID parameter) {
    TurnOwner& owner = *static_cast<TurnOwner*>(parameter);
    const StatusOr<FileHandle> turn = owner.files.WaitForTurn(owner.key, 0);
    SetEvent(owner.owned);
    WaitForSingleObject(owner.end, INFINITE);
    if (!turn.Failed() && owner.endsTurn) owner.files.EndTurn(turn.Value());
    return 0;
}

// A turn is had by one thread of the machine at a time (a mutex belongs to
// a thread); a waiter gets it when the owner ends it, or when the owner is
// gone without ending it.
TEST_F(Win32SystemTest, ATurnIsHadByOneAtATimeAndPassesOn) {
    const std::string key = "test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64());
    HANDLE owned = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE end = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    TurnOwner owner{files, key, owned, end, true};
    for (const bool endsTurn : {true, false}) {
        owner.endsTurn = endsTurn;
        ResetEvent(owned);
        ResetEvent(end);
        HANDLE thread = CreateThread(nullptr, 0, OwnTurn, &owner, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        WaitForSingleObject(owned, INFINITE);
        const StatusOr<FileHandle> busy = files.WaitForTurn(key, 0);
        ASSERT_TRUE(busy.Failed()) << endsTurn;
        EXPECT_EQ(busy.GetStatus().Kind(), FailureKind::InUse);
        SetEvent(end);
        const StatusOr<FileHandle> mine = files.WaitForTurn(key, 5000);
        ASSERT_FALSE(mine.Failed()) << endsTurn;
        files.EndTurn(mine.Value());
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    CloseHandle(owned);
    CloseHandle(end);
}

TEST_F(Win32SystemTest, ErrorTextIsTheSystemsMessageTrimmed) {
    char raw[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        ERROR_SHARING_VIOLATION, 0, raw, sizeof raw, nullptr);
    std::string expected(raw, length);
    while (!expected.empty() && (expected.back() == '.' || static_cast<unsigned char>(expected.back()) <= ' ')) {
        expected.pop_back();
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(files.ErrorText(Status::Failure(ERROR_SHARING_VIOLATION)), expected);
}

TEST_F(Win32SystemTest, FullPathIsTheSystemsExpansion) {
    char expected[MAX_PATH] = {};
    GetFullPathNameA("x\\..\\y\\.\\a.txt", MAX_PATH, expected, nullptr);
    EXPECT_EQ(files.FullPath("x\\..\\y\\.\\a.txt"), expected);
    EXPECT_EQ(files.FullPath("C:\\a\\..\\b.txt"), "C:\\b.txt");
}

// A file not there yet takes its folder's final form and its name: another
// case of the folder's name gives the case on the disk, at a drive's root
// too.
TEST_F(Win32SystemTest, AMissingFilesFolderIsResolved) {
    folder.MakeFolder("Sub");
    const std::string sub = files.CanonicalPath(folder.Path("Sub"));
    ASSERT_EQ(sub.substr(sub.size() - 4), "\\Sub");
    EXPECT_EQ(files.CanonicalPath(folder.Path("SUB") + "\\missing.txt"), sub + "\\missing.txt");
    EXPECT_EQ(files.CanonicalPath(folder.Path("sub") + "\\.\\missing.txt"), sub + "\\missing.txt");
    char windows[MAX_PATH] = {};
    ASSERT_NE(GetWindowsDirectoryA(windows, MAX_PATH), 0u);
    const std::string root = std::string(1, windows[0]) + ":\\";
    EXPECT_EQ(files.CanonicalPath(std::string(1, static_cast<char>(windows[0] | 0x20)) + ":\\mzb-missing.txt"),
              root + "mzb-missing.txt");
}

// A final path a little longer than MAX_PATH is asked for again with room
// for it: the form on the disk, not the spelling as it came (the file's
// name in another case, which its folder's final form does not mend).
TEST_F(Win32SystemTest, AFinalPathPastMaxPathIsGivenAllTheSame) {
    folder.MakeFolder("Sub");
    const std::string sub = files.CanonicalPath(folder.Path("Sub"));
    for (std::size_t length = 256; length <= 263; ++length) {
        // The final path is "\\\\?\\", the folder, a separator and the name.
        const std::string name(length - 4 - sub.size() - 1, 'n');
        folder.Write("Sub\\" + name, "T\r\n");
        const std::string otherCase(name.size(), 'N');
        EXPECT_EQ(files.CanonicalPath(folder.Path("SUB") + "\\" + otherCase), sub + "\\" + name) << length;
    }
}

}  // namespace
}  // namespace mzb::platform
