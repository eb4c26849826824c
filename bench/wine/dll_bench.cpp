// What a step and a file operation of the DLL cost in-process, next to the
// floor: the cheapest plain copy of the texts for a quiet step, the bare
// Win32 reads, appends, cuts and copies for the file operations.
//
//   dll_bench WORK_FOLDER [MODULE] [--before MODULE_BEFORE]
//
// WORK_FOLDER must lie on a disk (not a memory file system) and resolve to a
// path with a drive letter; MODULE defaults to Merkzeilenbank_t.dll beside
// this program. MODULE_BEFORE, a build of an earlier version, is timed in
// turns with MODULE on an add at 50 000 entries.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_files.h"
#include "file_operations.h"
#include "refhost/files/win32_files.h"
#include "module_library.h"
#include "module_run.h"
#include "peak_memory.h"
#include "quiet_step.h"
#include "refhost/src/program/this_program.h"
#include "refhost/src/calling/x87.h"

namespace {

using namespace mzb::bench;

constexpr long double kInstanceNo = 1.0L;
constexpr int kSizes[] = {10, 1000, 50000, 500000};
constexpr int kArchiveSizes[] = {1000, 50000};
constexpr int kBeforeSize = 50000;

// Room below the work folder for the longest path the floor opens.
constexpr std::size_t kRoomForNames = 64;

// In full, without a separator at its end. The module takes a path as
// absolute only in the form "X:\..."; the floor's plain calls
// (floor_calls.h) take short paths only.
std::string AbsoluteWorkFolder(const std::string& argument) {
    std::string work = mzb::refhost::files::FullPath(argument);
    while (work.size() > 3 && work.back() == '\\') work.pop_back();
    if (work.size() < 3 || work[1] != ':' || work[2] != '\\') {
        throw std::runtime_error("the work folder " + work + " has no drive letter");
    }
    if (work.size() + kRoomForNames >= MAX_PATH) {
        throw std::runtime_error("the work folder " + work + " is too long for the floor's plain calls");
    }
    return work;
}

std::string ModuleBesideProgram() {
    return mzb::refhost::FolderOfPath(mzb::refhost::ThisProgramPath()) + std::string(mzb::facts::kModuleName);
}

void PlaceInstance(mzb::hostmodel::HostMemory& instance) {
    instance.SetEntry(mzb::hostmodel::ArrayKind::User, mzb::facts::kInstanceNo.index,
                      mzb::hostmodel::EntryOf(kInstanceNo));
}

void Run(const std::string& workFolder, const std::string& modulePath, const std::string& beforePath) {
    const std::string work = FreshFolder(workFolder, "dll_bench");
    // The host's thread has its control word before the module is loaded.
    mzb::refhost::x87::SetControlWord(kHostControlWord);
    const ModuleLibrary module(modulePath);
    mzb::hostmodel::HostMemory instance;
    PlaceInstance(instance);
    ModuleRun run(module, instance, kHostControlWord, EntryText());

    std::printf("In-process benchmark of the DLL (module %s, work folder %s)\n", modulePath.c_str(),
                workFolder.c_str());
    std::printf(
        "x87 control word 0x%04X. The quiet step is timed through a plain register call; every other\n"
        "call goes through the reference host's stub (call_stub.S) with one frame filled once, which\n"
        "catches errors.\n",
        kHostControlWord);
    std::fflush(stdout);

    const MemoryFigures memory = MeasurePeakMemory(run, work);  // first: the peak only grows
    const QuietStepFigures quiet = MeasureQuietStep(run, work);
    PrintQuietStep(quiet);
    std::fflush(stdout);
    std::vector<OperationFigures> operations;
    for (int entries : kSizes) operations.push_back(MeasureOperations(run, work, entries));
    PrintOperations(operations);
    std::fflush(stdout);
    std::vector<ArchiveFigures> archives;
    for (int entries : kArchiveSizes) archives.push_back(MeasureArchive(run, work, entries));
    PrintArchives(archives);
    PrintPeakMemory(memory);
    if (!beforePath.empty()) {
        const ModuleLibrary before(beforePath);
        // A module of the same name at another path must be loaded apart.
        if (before.CalculateEx() == module.CalculateEx())
            throw std::runtime_error(beforePath + " was not loaded apart");
        mzb::hostmodel::HostMemory beforeInstance;
        PlaceInstance(beforeInstance);
        ModuleRun beforeRun(before, beforeInstance, kHostControlWord, EntryText());
        std::printf("\nThe build before: %s\n", beforePath.c_str());
        const QuietStepFigures beforeQuiet = MeasureQuietStep(beforeRun, work);
        PrintQuietStepAgainstBefore(quiet, beforeQuiet);
        PrintAddAgainstBefore(MeasureAddAgainstBefore(run, beforeRun, work, kBeforeSize));
    }
    RemoveFolder(work);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string before;
    if (arguments.size() >= 2 && arguments[arguments.size() - 2] == "--before") {
        before = arguments.back();
        arguments.resize(arguments.size() - 2);
    }
    if (arguments.empty() || arguments.size() > 2) {
        std::fprintf(stderr, "usage: dll_bench WORK_FOLDER [MODULE] [--before MODULE_BEFORE]\n");
        return 2;
    }
    try {
        using mzb::refhost::files::FullPath;
        Run(AbsoluteWorkFolder(arguments[0]), arguments.size() > 1 ? FullPath(arguments[1]) : ModuleBesideProgram(),
            before.empty() ? before : FullPath(before));
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "dll_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
