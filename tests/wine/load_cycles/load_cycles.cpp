// Loads and unloads the module many times in one process, as a host does that
// runs simulation after simulation, and checks that every cycle works and that
// the process keeps neither memory, nor thread-local storage slots, nor
// handles from it.
//   load_cycles.exe MODULE CYCLES
// Exit status 0 when every cycle worked, the working set grew by less than
// 1 MB after the first 50 cycles, and no TLS slot and no handle was kept; 1
// otherwise; 2 for a bad command line.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "module_cycle.h"
#include "process_state.h"

namespace {

using namespace mzb::loadcycles;

constexpr int kWarmUpCycles = 50;
constexpr double kGrowthLimitBytes = 1024.0 * 1024.0;

double Megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

// A fresh folder beside this program for the line file of the cycles.
std::string LineFilePath() {
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string folder(self, length);
    folder.erase(folder.find_last_of('\\') + 1);
    folder += "load_cycles_work";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string file = folder + "\\Zeilen.txt";
    DeleteFileA(file.c_str());
    return file;
}

// What the process holds after a cycle.
struct Holdings {
    double workingSet = 0;
    unsigned long firstFreeTlsSlot = 0;
    unsigned long nextHandle = 0;
};

Holdings Measure() { return {static_cast<double>(WorkingSetBytes()), FirstFreeTlsSlot(), NextHandleValue()}; }

void Show(int cycle, const Holdings& holdings) {
    std::printf("  after cycle %6d: working set %.2f MB, first free TLS slot %lu, next handle 0x%lX\n", cycle,
                Megabytes(holdings.workingSet), holdings.firstFreeTlsSlot, holdings.nextHandle);
}

}  // namespace

int main(int argc, char** argv) {
    const int cycles = argc == 3 ? std::atoi(argv[2]) : 0;
    if (cycles <= kWarmUpCycles) {
        std::fprintf(stderr, "usage: load_cycles MODULE CYCLES (more than %d)\n", kWarmUpCycles);
        return 2;
    }
    // Unbuffered, so that a process the module ends still shows how far it came.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string module = argv[1];
    const std::string lineFile = LineFilePath();
    std::printf("%d cycles of load, SimStart, six steps with an add and a removal, a failing step, unload\n", cycles);

    // The first cycle may leave what the process keeps once (Wine's own
    // first use of files); later ones must leave nothing.
    Holdings afterFirst;
    Holdings afterWarmUp;
    const auto start = std::chrono::steady_clock::now();
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        const std::string failure = RunCycle(module, lineFile);
        if (!failure.empty()) {
            std::printf("cycle %d failed: %s\n", cycle, failure.c_str());
            return 1;
        }
        if (cycle == 1) afterFirst = Measure();
        if (cycle == kWarmUpCycles) afterWarmUp = Measure();
        if (cycle == 1 || cycle == kWarmUpCycles || cycle % 1000 == 0) Show(cycle, Measure());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Holdings atEnd = Measure();
    const double growth = atEnd.workingSet - afterWarmUp.workingSet;

    std::printf("every cycle worked; %.2f ms per cycle\n", 1000.0 * seconds / cycles);
    std::printf("working set growth after cycle %d: %.3f MB (limit %.0f MB)\n", kWarmUpCycles, Megabytes(growth),
                Megabytes(kGrowthLimitBytes));
    bool passed = true;
    if (growth >= kGrowthLimitBytes) {
        std::printf("FAILED: the working set grew by 1 MB or more\n");
        passed = false;
    }
    if (atEnd.firstFreeTlsSlot != afterFirst.firstFreeTlsSlot) {
        std::printf("FAILED: TLS slots kept: the first free one is %lu, not %lu as after cycle 1\n",
                    atEnd.firstFreeTlsSlot, afterFirst.firstFreeTlsSlot);
        passed = false;
    }
    if (atEnd.nextHandle != afterFirst.nextHandle) {
        std::printf("FAILED: handles kept: the next one is 0x%lX, not 0x%lX as after cycle 1\n", atEnd.nextHandle,
                    afterFirst.nextHandle);
        passed = false;
    }
    return passed ? 0 : 1;
}
