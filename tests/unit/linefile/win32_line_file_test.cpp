// The messages of the line file operations as Windows gives them: the full
// path from the system and the system's own text for the failed call.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/messages.h"
#include "linefile/line_file.h"
#include "support/alone.h"
#include "support/recording_system.h"
#include "support/other_program_handle.h"
#include "support/scratch_folder.h"
#include "support/error_of.h"

namespace mzb::linefile {
namespace {

using testing::ScratchFolder;

// Asks the system for its text at run time, so the expected messages follow the language of the
// machine. The system ends its texts with a period and a line break; the loop takes characters off
// the end until neither a period nor a blank or control character is left, so "not found.\r\n"
// becomes "not found". The cast to unsigned char matters for umlauts: as negative chars they would
// count as less than a blank and be cut off too.
std::string SystemText(DWORD error) {
    char raw[512] = {};
    // Some system texts hold placeholders such as %1. No arguments are passed here, so the call
    // must be told to leave them as they are.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        raw, sizeof raw, nullptr);
    std::string text(raw, length);
    while (!text.empty() && (text.back() == '.' || static_cast<unsigned char>(text.back()) <= ' ')) text.pop_back();
    return text;
}

// Works on the text of the path alone, so the file need not exist. A relative path is resolved
// against the current directory at the moment of the call.
std::string FullPathOf(const std::string& path) {
    char full[MAX_PATH] = {};
    GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return full;
}

std::string OpenMessage(const std::string& path, DWORD error) {
    return messages::CannotOpen(FullPathOf(path), SystemText(error)).what();
}

// The expected message where a file cannot be made or replaced. A write does not always end in it:
// a temporary file held elsewhere gives the open message instead.
std::string CreateMessage(const std::string& path, DWORD error) {
    return messages::CannotCreate(FullPathOf(path), SystemText(error)).what();
}

// An operation that goes through gives a visible text instead of an empty one, so a failed
// comparison shows at once that no error came.
template <typename Operation>
std::string MessageOf(Operation&& operation) {
    const std::string message = testing::ErrorOf(operation);
    return message.empty() ? "(no error)" : message;
}

using testing::OtherProgramHandle;

class Win32LineFileTest : public ::testing::Test {
protected:
    // Writes two lines, the title and "new". The tests that start from "old" can therefore tell a
    // write that went through from one that was refused.
    void WriteTitle(const std::string& path) { testing::WriteLinesAlone(files, path, LineList::Parse("T\r\nnew\r\n")); }

    platform::System& files = platform::OperatingSystem();
    ScratchFolder folder;
};

TEST_F(Win32LineFileTest, FileHeldOpenForWritingGivesTheOpenMessage) {
    folder.Write("a.txt", "T\r\n");
    const std::string path = folder.Path("a.txt");
    // The other program shares both reading and writing, so its own sharing mode does not keep a
    // reader out. The violation arises because the read does not accept a writer beside it.
    const OtherProgramHandle writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_EQ(MessageOf([&] { testing::ReadLinesAlone(files, path); }), OpenMessage(path, ERROR_SHARING_VIOLATION));
}

TEST_F(Win32LineFileTest, MessagesShowTheFullPath) {
    folder.MakeFolder("sub");
    // The folder "sub" exists, and "sub\..\.\missing.txt" comes down to "missing.txt" in the
    // scratch folder. The message must show that short form, not the detour.
    const std::string detour = folder.Path("sub") + "\\..\\.\\missing.txt";
    const std::string message = MessageOf([&] { testing::ReadLinesAlone(files, detour); });
    EXPECT_EQ(message, OpenMessage(folder.Path("missing.txt"), ERROR_FILE_NOT_FOUND));

    // The current directory belongs to the whole process. Both messages are collected first and
    // compared only after it is put back, so a failed check cannot leave it changed for later
    // tests.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder.Root());
    const std::string relative = MessageOf([&] { testing::ReadLinesAlone(files, "missing.txt"); });
    // The folder "Data" is not there and the write does not make it, hence the code for a missing
    // path rather than a missing file.
    const std::string noFolder = MessageOf([&] { WriteTitle("Data\\a.txt"); });
    std::filesystem::current_path(saved);
    EXPECT_EQ(relative, OpenMessage(folder.Path("missing.txt"), ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(noFolder, CreateMessage(folder.Path("Data\\a.txt"), ERROR_PATH_NOT_FOUND));
}

TEST_F(Win32LineFileTest, ReadOnlyFileGivesTheCreateMessageAndStaysAsItWas) {
    folder.Write("a.txt", "T\r\nold\r\n");
    folder.MakeReadOnly("a.txt");
    const std::string path = folder.Path("a.txt");
    EXPECT_EQ(MessageOf([&] { WriteTitle(path); }), CreateMessage(path, ERROR_ACCESS_DENIED));
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nold\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(Win32LineFileTest, FolderAtThePathGivesTheCreateMessage) {
    folder.MakeFolder("a.txt");
    const std::string path = folder.Path("a.txt");
    const std::string message = MessageOf([&] { testing::EnsureAndReadAlone(files, path); });
    // The German wording is spelled out here instead of being taken from the message function, so
    // a change to it shows. Which text the system adds is left open; it only has to be there.
    const std::string prefix = "Datei \"" + FullPathOf(path) + "\" kann nicht erstellt werden. ";
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
    EXPECT_GT(message.size(), prefix.size()) << "the system's text is missing";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(Win32LineFileTest, FileHeldOpenByAnotherProgramCannotBeReplaced) {
    folder.Write("a.txt", "T\r\nold\r\n");
    const std::string path = folder.Path("a.txt");
    // Neither mode shares writing or deleting: the first lets no one in, the second only readers.
    // The handle closes at the end of each round, which frees the file for the next round and for
    // the write after the loop.
    for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
        const OtherProgramHandle holder(path, GENERIC_READ, sharing);
        ASSERT_TRUE(holder.IsOpen());
        const std::string message = MessageOf([&] { WriteTitle(path); });
        const std::string prefix = "Datei \"" + FullPathOf(path) + "\" kann nicht erstellt werden. ";
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        EXPECT_GT(message.size(), prefix.size());
    }
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nold\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
    WriteTitle(path);  // once the other program lets go, the write goes through
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nnew\r\n");
}

TEST_F(Win32LineFileTest, ARewriteKeepsTheAttributesTheUserSet) {
    folder.Write("a.txt", "T\r\nold\r\n");
    const std::string path = folder.Path("a.txt");
    // Only these bits are compared. The normal attribute is not among them, so the last round
    // expects the archive bit alone, while the hidden round expects hidden and archive together
    // (0x2 | 0x20 = 0x22).
    constexpr DWORD kSettable =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
                                   DWORD{FILE_ATTRIBUTE_NORMAL}}) {
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), attributes));
        // As the system keeps them (Wine keeps the archive bit on every
        // file); a changed file has it set for the backup in any case.
        const DWORD before = GetFileAttributesA(path.c_str()) & kSettable;
        WriteTitle(path);
        EXPECT_EQ(GetFileAttributesA(path.c_str()) & kSettable, before | FILE_ATTRIBUTE_ARCHIVE) << attributes;
    }
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nnew\r\n");
}

// A temporary file a crash left with the attributes of a hidden system line
// file is taken over, and gives them to no other file.
TEST_F(Win32LineFileTest, ATemporaryFileLeftByACrashKeepsNoAttributes) {
    folder.Write("a.txt", "T\r\nold\r\n");
    folder.Write("~a.txt.tmp", "half");
    ASSERT_TRUE(SetFileAttributesA(folder.Path("~a.txt.tmp").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // Read from the line file before the write rather than taken to be zero, so the check is that
    // the write changes nothing about these two bits.
    const DWORD before = GetFileAttributesA(folder.Path("a.txt").c_str()) & kHiddenSystem;
    WriteTitle(folder.Path("a.txt"));
    EXPECT_EQ(GetFileAttributesA(folder.Path("a.txt").c_str()) & kHiddenSystem, before);
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nnew\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

// Every writer of a line file takes its temporary file first; another
// process that holds it keeps the write out for the bound, and the file
// stays as it was.
TEST_F(Win32LineFileTest, ATemporaryFileHeldElsewhereKeepsTheWriteOut) {
    folder.Write("a.txt", "T\r\nold\r\n");
    const std::string path = folder.Path("a.txt");
    {
        // Creates the temporary file, as none exists yet, and shares it with no one. The block
        // ends before the second write so that the handle is closed by then.
        const OtherProgramHandle writer(folder.Path("~a.txt.tmp"), GENERIC_WRITE, 0, OPEN_ALWAYS);
        ASSERT_TRUE(writer.IsOpen());
        // The message names the line file, although the file that is held is the temporary one.
        EXPECT_EQ(MessageOf([&] { WriteTitle(path); }), OpenMessage(path, ERROR_SHARING_VIOLATION));
        EXPECT_EQ(folder.Read("a.txt"), "T\r\nold\r\n");
    }
    WriteTitle(path);  // the file the other writer left keeps no one out
    EXPECT_EQ(folder.Read("a.txt"), "T\r\nnew\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(Win32LineFileTest, ADeviceIsNeverOpened) {
    // A device name in a folder, one with an extension, and the device path itself. Reading gives
    // the open message and ensuring the create message, both with the same code.
    for (const std::string& path : {folder.Path("COM1"), folder.Path("NUL.txt"), std::string("\\\\.\\COM1")}) {
        EXPECT_EQ(MessageOf([&] { testing::ReadLinesAlone(files, path); }), OpenMessage(path, ERROR_BAD_DEVICE))
            << path;
        EXPECT_EQ(MessageOf([&] { testing::EnsureAndReadAlone(files, path); }), CreateMessage(path, ERROR_BAD_DEVICE))
            << path;
    }
    // No ordinary file may have come into being under one of the device names either.
    EXPECT_TRUE(folder.Names().empty());
}

// Every spelling of one file takes one turn and one temporary file: the
// hold's names follow from the file, not from the text that names it.
TEST_F(Win32LineFileTest, EverySpellingTakesOneTurnAndOneTemporaryFile) {
    folder.MakeFolder("dir");
    folder.MakeFolder("dir\\sub");
    const std::string line = folder.Path("dir\\linefile_long.txt");  // not an 8.3 name: it has a short one
    // The file must exist before the spellings are tried: a short name is given only to a file
    // that is there.
    WriteTitle(line);
    char shortLine[MAX_PATH] = {};
    std::vector<std::string> spellings = {line,
                                          folder.Path("dir\\.\\linefile_long.txt"),
                                          folder.Path("dir\\sub\\..\\linefile_long.txt"),
                                          folder.Path("DIR\\LINEFILE_LONG.TXT"),
                                          folder.Path("dir/linefile_long.txt"),
                                          line + ".",
                                          line + " "};
    // The call gives 0 when it fails, and the long path again where the volume keeps no short
    // names. Neither adds a spelling to the list.
    if (GetShortPathNameA(line.c_str(), shortLine, MAX_PATH) != 0 && std::string(shortLine) != line) {
        spellings.push_back(shortLine);
    }
    std::set<std::string> turns;
    std::set<std::string> temporaries;
    for (const std::string& spelling : spellings) {
        // A new recorder for each spelling, while the two sets outlive it and gather the names
        // across all spellings.
        testing::RecordingSystem recording(files);
        // Two lines show that the spelling reached the file written above; a newly made file would
        // hold only its title line.
        EXPECT_EQ(testing::EnsureAndReadAlone(recording, spelling).Count(), 2) << spelling;
        for (const testing::RecordingSystem::Record& record : recording.Log()) {
            if (record.call == testing::Call<&platform::System::WaitForTurn>) turns.insert(record.path);
            if (record.call == testing::Call<&platform::System::CreateNew>) temporaries.insert(record.path);
        }
    }
    EXPECT_EQ(turns.size(), 1u);
    // Must stop the test when it fails, since the next line reads the first element. That line
    // compares the last 22 characters, the length of "~linefile_long.txt.tmp", because the folder
    // before them differs from run to run.
    ASSERT_EQ(temporaries.size(), 1u);
    EXPECT_EQ(temporaries.begin()->substr(temporaries.begin()->size() - 22), "~linefile_long.txt.tmp");
}

}  // namespace
}  // namespace mzb::linefile
