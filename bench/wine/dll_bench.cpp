// What a step and a file operation of the DLL cost in-process, next to the
// floor: the bare text copy for a quiet step, the bare Win32 reads and
// replaces for the file operations.
//
//   dll_bench WORK_FOLDER [MODULE]
//
// WORK_FOLDER must lie on a disk (not a memory file system) and resolve to a
// path with a drive letter; MODULE defaults to Merkzeilenbank_t.dll beside
// this program.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_files.h"
#include "file_operations.h"
#include "module_library.h"
#include "module_run.h"
#include "peak_memory.h"
#include "quiet_step.h"
#include "this_program.h"
#include "x87.h"

namespace {

using namespace mzb::bench;

constexpr long double kInstanceNo = 1.0L;
constexpr int kSizes[] = {10, 1000, 10000, 100000};

std::string FullPath(const std::string& path) {
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) throw std::runtime_error("cannot resolve " + path);
    std::string resolved(full, length);
    while (resolved.size() > 3 && resolved.back() == '\\') resolved.pop_back();
    return resolved;
}

// The module takes a path as absolute only in the form "X:\...".
std::string AbsoluteWorkFolder(const std::string& argument) {
    const std::string work = FullPath(argument);
    if (work.size() < 3 || work[1] != ':' || work[2] != '\\') {
        throw std::runtime_error("the work folder " + work + " has no drive letter");
    }
    return work;
}

std::string ModuleBesideProgram() {
    return mzb::refhost::FolderOfPath(mzb::refhost::ThisProgramPath()) + std::string(mzb::facts::kModuleName);
}

void Run(const std::string& workFolder, const std::string& modulePath) {
    const std::string work = FreshFolder(workFolder, "dll_bench");
    // The host's thread has its control word before the module is loaded.
    mzb::refhost::x87::SetControlWord(kHostControlWord);
    const ModuleLibrary module(modulePath);
    mzb::hostmodel::HostMemory instance;
    instance.SetEntry(mzb::hostmodel::ArrayKind::User, mzb::facts::kInstanceNo.index,
                      mzb::hostmodel::EntryOf(kInstanceNo));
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
    PrintPeakMemory(memory);
    PrintFlushPrice(operations);
    RemoveFolder(work);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: dll_bench WORK_FOLDER [MODULE]\n");
        return 2;
    }
    try {
        Run(AbsoluteWorkFolder(argv[1]), argc > 2 ? FullPath(argv[2]) : ModuleBesideProgram());
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "dll_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
