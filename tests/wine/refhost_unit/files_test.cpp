// The file layer of the host, the check and the benchmarks, on the system
// itself: long paths, names the code page cannot hold, and trees with links
// that another program made.
#include "refhost/files/win32_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "refhost/files/wide_text.h"

namespace mzb::refhost::files {
namespace {

// A folder of its own in the temporary folder, removed again at the end.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temporary[MAX_PATH];
        GetTempPathA(sizeof temporary, temporary);
        root_ = std::string(temporary) + "mzb_files_test";
        RemoveTree(root_);
        ASSERT_EQ(MakeFolder(root_), 0u);
    }
    void TearDown() override { EXPECT_EQ(RemoveTree(root_), 0u); }

    std::string At(const std::string& name) const { return root_ + "\\" + name; }

    std::string root_;
};

std::vector<std::string> Names(const std::vector<FolderEntry>& entries) {
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries) names.push_back(entry.name);
    return names;
}

TEST(LongPathTest, MarksFullPathsToBeTakenAsTheyAre) {
    EXPECT_EQ(LongPath("C:\\Sim\\Data\\a.txt"), L"\\\\?\\C:\\Sim\\Data\\a.txt");
    EXPECT_EQ(LongPath("C:/Sim/./x/../Data/a.txt"), L"\\\\?\\C:\\Sim\\Data\\a.txt");
    EXPECT_EQ(LongPath("\\\\server\\share\\logs\\a.txt"), L"\\\\?\\UNC\\server\\share\\logs\\a.txt");
    EXPECT_EQ(LongPath("\\\\?\\C:\\a. "), L"\\\\?\\C:\\a. ");
    EXPECT_EQ(LongPath("\\\\.\\COM1"), L"\\\\.\\COM1");
    wchar_t current[MAX_PATH];
    std::wstring relative(current, GetCurrentDirectoryW(MAX_PATH, current));
    if (relative.back() != L'\\') relative += L'\\';
    EXPECT_EQ(LongPath("Gr\xFC\xDF"
                       "e.txt"),
              L"\\\\?\\" + relative + L"Gr\u00FC\u00DFe.txt");
}

// Paths and names in the system's code page, what the user types in UTF-8.
TEST(WideTextTest, TakesEachTextInItsEncoding) {
    EXPECT_EQ(Wide("Gr\xFC\xDF"
                   "e"),
              L"Gr\u00FC\u00DFe");
    EXPECT_EQ(Wide("Gr\xC3\xBC\xC3\x9F"
                   "e",
                   Encoding::Utf8),
              L"Gr\u00FC\u00DFe");
    EXPECT_EQ(Narrow(L"Gr\u00FC\u00DFe"),
              "Gr\xFC\xDF"
              "e");
    EXPECT_EQ(Narrow(L"\u4E2D\u20AC", Encoding::Utf8), "\xE4\xB8\xAD\xE2\x82\xAC");
}

TEST_F(FilesTest, WritesReadsAndListsBeyondMaxPath) {
    std::string folder = root_;
    for (int i = 0; folder.size() < 300; ++i) {
        folder += "\\" + std::string(60, static_cast<char>('a' + i));
        ASSERT_EQ(MakeFolder(folder), 0u) << folder.size();
    }
    const std::string bytes =
        "[Titelzeile]:\r\nGr\xFC\xDF"
        "e\n\r\x00!";
    ASSERT_EQ(Write(folder + "\\a.txt", bytes), 0u);
    ASSERT_EQ(MakeFolder(folder + "\\B"), 0u);
    ASSERT_EQ(Write(folder + "\\C.txt", ""), 0u);
    ASSERT_EQ(SetReadOnly(folder + "\\C.txt", true), 0u);
    EXPECT_EQ(Read(folder + "\\a.txt").value, bytes);

    const Result<std::vector<FolderEntry>> listed = List(folder + "\\");
    ASSERT_TRUE(listed.ok()) << listed.error;
    EXPECT_EQ(Names(listed.value), (std::vector<std::string>{"B", "C.txt", "a.txt"}));
    EXPECT_TRUE(listed.value[0].traits.folder);
    EXPECT_TRUE(listed.value[1].traits.readOnly);
    EXPECT_EQ(listed.value[2].traits.size, bytes.size());
    EXPECT_FALSE(listed.value[2].traits.folder || listed.value[2].traits.readOnly || listed.value[2].traits.link);
}

// A large file written piece by piece; never a file made by it.
TEST_F(FilesTest, AppendsBehindTheEndOfAFileThatIsThere) {
    ASSERT_EQ(Write(At("a.txt"), "[Titelzeile]:\r\n"), 0u);
    ASSERT_EQ(Append(At("a.txt"), "eins\r\n"), 0u);
    ASSERT_EQ(Append(At("a.txt"), "zwei\r\n"), 0u);
    EXPECT_EQ(Read(At("a.txt")).value, "[Titelzeile]:\r\neins\r\nzwei\r\n");
    EXPECT_TRUE(IsNothingThere(Append(At("none.txt"), "x")));
    EXPECT_FALSE(Exists(At("none.txt")));
}

TEST_F(FilesTest, SaysWhenNothingIsThere) {
    EXPECT_TRUE(IsNothingThere(TraitsOf(At("none")).error));
    EXPECT_TRUE(IsNothingThere(Read(At("none\\a.txt")).error));
    EXPECT_TRUE(IsNothingThere(List(At("none")).error));
    EXPECT_TRUE(IsNothingThere(SetReadOnly(At("none"), true)));
    EXPECT_FALSE(IsFolder(At("none")));
    EXPECT_EQ(RemoveTree(At("none")), 0u);
    ASSERT_EQ(MakeFolder(At("empty")), 0u);
    const Result<std::vector<FolderEntry>> listed = List(At("empty"));
    EXPECT_TRUE(listed.ok() && listed.value.empty());
    EXPECT_NE(MakeFolder(At("empty")), 0u);
}

// Names that only the wide functions reach go with their tree, also below a
// read-only file and folder.
TEST_F(FilesTest, RemovesATreeWithNamesOutsideTheCodePage) {
    const std::wstring tree = LongPath(At("tree"));
    ASSERT_TRUE(CreateDirectoryW(tree.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((tree + L"\\\u4E2D\u6587").c_str(), nullptr));
    const HANDLE file = CreateFileW((tree + L"\\\u4E2D\u6587\\\u0416.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_READONLY, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    ASSERT_EQ(SetReadOnly(At("tree"), true), 0u);
    EXPECT_EQ(RemoveTree(At("tree")), 0u);
    EXPECT_FALSE(Exists(At("tree")));
}

// What cannot be removed stays with the folders above it; everything else goes.
TEST_F(FilesTest, GoesOnPastAFileItCannotRemove) {
    ASSERT_EQ(MakeFolder(At("tree")), 0u);
    for (const char* name : {"a.txt", "held.txt", "z.txt"}) ASSERT_EQ(Write(At("tree\\") + name, "x"), 0u);
    const HANDLE held = CreateFileW(LongPath(At("tree\\held.txt")).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(RemoveTree(At("tree")), static_cast<Error>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(Names(List(At("tree")).value), std::vector<std::string>{"held.txt"});
    CloseHandle(held);
}

// A link to a folder, made by another program (MZB_LINK_TREE, made for the
// test), is never descended into: what it points to keeps everything. (Wine
// follows such a link on every removal, so there the link itself stays and
// its removal fails; Windows removes the link.)
TEST(RemoveTreeTest, NeverRemovesWhatALinkPointsTo) {
    const char* made = std::getenv("MZB_LINK_TREE");
    ASSERT_NE(made, nullptr) << "MZB_LINK_TREE names the folder that link_tree.cmake makes";
    const std::string root = made;
    const Result<Traits> link = TraitsOf(root + "\\tree\\sub\\folder_link");
    ASSERT_TRUE(link.ok()) << link.error;
    EXPECT_TRUE(link.value.folder && link.value.link);
    RemoveTree(root + "\\tree");
    EXPECT_EQ(Read(root + "\\outside\\kept.txt").value, "kept\n");
    EXPECT_FALSE(TraitsOf(root + "\\tree\\a.txt").ok());
    EXPECT_FALSE(TraitsOf(root + "\\tree\\sub\\b.txt").ok());
}

}  // namespace
}  // namespace mzb::refhost::files
