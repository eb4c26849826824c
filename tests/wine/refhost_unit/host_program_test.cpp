#include "refhost/src/world/host_program.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace mzb::refhost {
namespace {

using ModuleFileName = DWORD(WINAPI*)(HMODULE, LPSTR, DWORD);

ModuleFileName Answering() { return reinterpret_cast<ModuleFileName>(const_cast<void*>(host_program::Replacement())); }

std::string SystemAnswer(HMODULE module) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    return std::string(path, length);
}

class HostProgramAnswer : public testing::Test {
protected:
    void TearDown() override { host_program::Answer(""); }
};

TEST_F(HostProgramAnswer, GivesTheSystemsAnswerUntilAPathIsChosen) {
    char path[MAX_PATH] = {};
    const DWORD length = Answering()(nullptr, path, sizeof path);
    EXPECT_EQ(std::string(path, length), SystemAnswer(nullptr));
}

// Only the process's own module is answered: a module asking for its own
// file, or another one's, gets the truth.
TEST_F(HostProgramAnswer, AnswersTheProcesssModuleAloneWithThePath) {
    const std::string chosen = "\\\\server\\share\\Sim\\sim.exe";
    host_program::Answer(chosen);
    char path[MAX_PATH] = {};
    DWORD length = Answering()(nullptr, path, sizeof path);
    EXPECT_EQ(length, chosen.size());
    EXPECT_EQ(std::string(path), chosen);
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    length = Answering()(kernel, path, sizeof path);
    EXPECT_EQ(std::string(path, length), SystemAnswer(kernel));
}

// A module that grows its buffer until the path fits must see what the
// system would show it: the size as the length, the path cut with a zero.
TEST_F(HostProgramAnswer, CutsThePathToABufferTooSmallAsTheSystemDoes) {
    host_program::Answer("\\\\server\\share\\Sim\\sim.exe");
    struct Case {
        DWORD size;
        DWORD length;
        std::string text;
    };
    for (const Case& c : {Case{1, 1, ""}, Case{8, 8, "\\\\serve"}, Case{26, 26, "\\\\server\\share\\Sim\\sim.ex"},
                          Case{27, 26, "\\\\server\\share\\Sim\\sim.exe"}}) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        SetLastError(ERROR_SUCCESS);
        const DWORD length = Answering()(nullptr, buffer, c.size);
        const DWORD error = GetLastError();
        EXPECT_EQ(length, c.length) << c.size;
        EXPECT_EQ(std::string(buffer), c.text) << c.size;
        EXPECT_EQ(error, c.length == c.size ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS) << c.size;
        EXPECT_EQ(buffer[c.size], 'x') << "written past the buffer of " << c.size;
    }
}

}  // namespace
}  // namespace mzb::refhost
