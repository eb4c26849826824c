#include "peak_memory.h"

#include <cstdio>

#include "bench_files.h"
#include "native/measure.h"
#include "process_memory.h"

namespace mzb::bench {

namespace {

constexpr int kLargeEntries = 100000;
constexpr int kSmallEntries = 10;

}  // namespace

MemoryFigures MeasurePeakMemory(ModuleRun& run, const std::string& work) {
    const std::string folder = FreshFolder(work, "memory");
    const std::string small = folder + "\\small.txt";
    const std::string large = folder + "\\large.txt";
    WriteLineFile(small, TitleText(), EntryText(), kSmallEntries);
    WriteLineFile(large, TitleText(), EntryText(), kLargeEntries);

    // The start-up reads the small file; the path then names the large one,
    // so that the add is the first step to read it.
    run.Start(small);
    run.Instance().WriteText(facts::kFilePath.channel, large);
    MemoryFigures figures;
    figures.fileSize = FileSize(large);
    // The press: the add, and the quiet step of the rise, which reads no file.
    const WorkingSet before = ProcessWorkingSet();
    run.TimedAdd();
    const WorkingSet after = ProcessWorkingSet();
    ExpectLineCount(run.Instance(), kLargeEntries + 1, "the add");
    figures.peakRise = after.peak > before.current ? after.peak - before.current : 0;
    figures.slack = before.peak > before.current ? before.peak - before.current : 0;
    return figures;
}

void PrintPeakMemory(const MemoryFigures& figures) {
    // The count in this heading is fixed text and has to follow kLargeEntries.
    PrintHeader("Memory during an add on 100 000 entries");
    PrintRow("peak working set above the step's start / file size", static_cast<double>(figures.peakRise),
             static_cast<double>(figures.fileSize), "bytes", 1);
    std::printf(
        "(GetProcessMemoryInfo: PeakWorkingSetSize after the add less WorkingSetSize before it, taken before\n"
        " any other large file was touched; the peak then stood %llu bytes above the working set)\n",
        static_cast<unsigned long long>(figures.slack));
}

}  // namespace mzb::bench
