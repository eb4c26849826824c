/*
 * Times the module's add, remove and clock step on a line file of a given size, next to floors
 * made of bare reads and replaces of the same file, and prints the medians. MeasureOperations
 * writes a fresh file, starts the run on it and checks the line count as it goes, so that a step
 * without effect is not taken for a fast one. The print functions work only on the collected
 * figures, which are in seconds and are scaled to microseconds for the table.
 */
#include "file_operations.h"

#include <cstdio>

#include "bench_files.h"
#include "native/measure.h"
#include "qpc_timing.h"
#include "win32_files.h"

namespace mzb::bench {

namespace {

// Every count is odd, so Median returns a measured sample and not the mean of two.
int RepeatsFor(int entries) {
    if (entries >= 100000) return 15;
    if (entries >= 10000) return 31;
    return 51;
}

// A fresh buffer for every operation, as the module keeps nothing between calls.
double ReplaceFloor(const std::string& path, bool flush) {
    // The replace writes back the bytes just read, so the line file keeps its content and the
    // module's next operation finds the entries it expects.
    return TimeOnce([&] {
        ByteBuffer bytes;
        ReadWholeFile(path, bytes);
        ReplaceWholeFile(path, View(bytes), flush);
    });
}

double ReadFloor(const std::string& path) {
    return TimeOnce([&] {
        ByteBuffer bytes;
        ReadWholeFile(path, bytes);
    });
}

std::string EntriesText(int entries) { return std::to_string(entries) + " entries"; }

// The result points into `figures` and is valid only as long as that vector is unchanged; null
// when the size was not measured.
const OperationFigures* WithEntries(const std::vector<OperationFigures>& figures, int entries) {
    for (const OperationFigures& f : figures) {
        if (f.entries == entries) return &f;
    }
    return nullptr;
}

}  // namespace

OperationFigures MeasureOperations(ModuleRun& run, const std::string& work, int entries) {
    const std::string path = LineFileIn(FreshFolder(work, "ops" + std::to_string(entries)));
    WriteLineFile(path, TitleText(), EntryText(), entries);
    run.Start(path);
    ExpectLineCount(run.Instance(), entries, "the first step");

    // Module and floor in turn, so that both see the same state of the disk.
    std::vector<double> adds, removes, clocks, replaces, unflushedReplaces, reads;
    // Each round ends with the entry count it began with, for example 10, 11 after the add and 10
    // after the remove, so all samples are taken at the same file size.
    for (int r = 0; r < RepeatsFor(entries); ++r) {
        adds.push_back(run.TimedAdd());
        ExpectLineCount(run.Instance(), entries + 1, "an add");
        removes.push_back(run.TimedRemove());
        ExpectLineCount(run.Instance(), entries, "a remove");
        replaces.push_back(ReplaceFloor(path, true));
        clocks.push_back(run.TimedClockStep(r % 2 == 1));  // down one line, up again
        reads.push_back(ReadFloor(path));
    }
    // Apart and last: the next flush would write what these leave unwritten.
    for (int r = 0; r < RepeatsFor(entries); ++r) unflushedReplaces.push_back(ReplaceFloor(path, false));
    // Its time is dropped: this flushed replace settles what the unflushed ones left, so that the
    // cost does not fall on the next size measured.
    ReplaceFloor(path, true);
    OperationFigures figures;
    figures.entries = entries;
    figures.add = Median(adds);
    figures.remove = Median(removes);
    figures.clock = Median(clocks);
    figures.replaceFloor = Median(replaces);
    figures.unflushedReplaceFloor = Median(unflushedReplaces);
    figures.readFloor = Median(reads);
    return figures;
}

void PrintOperations(const std::vector<OperationFigures>& figures) {
    PrintHeader("File operations, flushed to the disk (median per operation)");
    for (const OperationFigures& f : figures) {
        PrintRow("add, " + EntriesText(f.entries), f.add, f.replaceFloor, "us", 1e6);
        PrintRow("remove, " + EntriesText(f.entries), f.remove, f.replaceFloor, "us", 1e6);
        PrintRow("clock step with reload, " + EntriesText(f.entries), f.clock, f.readFloor, "us", 1e6);
    }
    std::printf(
        "(floor: the Win32 calls alone on the same file, one fresh buffer per operation: an add or a\n"
        " remove reads and replaces (temporary file, write, flush, close, move over, flush of the moved\n"
        " file); a clock step reads)\n");
    // The growth lines need both sizes; without either one the table ends here.
    const OperationFigures* small = WithEntries(figures, 10000);
    const OperationFigures* large = WithEntries(figures, 100000);
    if (small == nullptr || large == nullptr) return;
    std::printf("growth, time at 100 000 over time at 10 000 entries (linear: 10): add %.1f, remove %.1f, clock %.1f\n",
                large->add / small->add, large->remove / small->remove, large->clock / small->clock);
    std::printf("growth of the floors: read and replace %.1f, read %.1f\n", large->replaceFloor / small->replaceFloor,
                large->readFloor / small->readFloor);
}

void PrintFlushPrice(const std::vector<OperationFigures>& figures) {
    PrintHeader("Price of the flush: floor of an add (read and replace) with FlushFileBuffers / without");
    // The ratio column is the price itself: 0.0009 s with the flush and 0.0003 s without print as
    // 900.00, 300.00 and 3.00.
    for (const OperationFigures& f : figures) {
        PrintRow("floor with / without the flush, " + EntriesText(f.entries), f.replaceFloor, f.unflushedReplaceFloor,
                 "us", 1e6);
    }
}

}  // namespace mzb::bench
