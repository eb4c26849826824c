/*
 * Measures what the module's add, remove, clock step and archive cost on line files of a given
 * size, next to the same file work done with plain Win32 calls. Each Measure function writes its
 * line file, starts the run on it, times one operation per round and hands back medians in
 * seconds, which the matching Print function shows in microseconds. Rounds work on a file that is
 * back at its starting size, either because each add is followed by a remove or because the file
 * is written again. The line count shown by the instance is checked between the timings, so that
 * an operation that did nothing stops the bench.
 */
#include "file_operations.h"

#include <cstdio>

#include "bench_files.h"
#include "native/measure.h"
#include "qpc_timing.h"
#include "floor_calls.h"

namespace mzb::bench {

namespace {

// Fewer rounds for larger files, whose whole content is read in each operation: 49999 entries give
// 51 rounds, 50000 give 31 and 500000 give 11. The counts are odd, so that one sample stands in
// the middle for the median.
int RepeatsFor(int entries) {
    if (entries >= 500000) return 11;
    if (entries >= 50000) return 31;
    return 51;
}

// The line an add writes: the entry, with no stamp (ModuleRun's mask is empty).
std::string EntryLine() { return EntryText() + "\r\n"; }

// A buffer for every operation, as the module's: its large blocks kept from
// one read to the next (ByteBuffer).
double AddFloor(const std::string& path) {
    return TimeOnce([&] {
        ByteBuffer bytes;
        ReadWholeFile(path, bytes);
        AppendToFile(path, EntryLine());
    });
}

// The hold is made inside the timed call and declared first, so it goes last: both its taking and
// its letting go are in the figure, and the file is closed again before the temporary file and the
// mutex are given up.
double AddFloorWithHold(const std::string& path) {
    return TimeOnce([&] {
        const PlainHold hold(path);
        ByteBuffer bytes;
        ReadWholeFile(path, bytes);
        AppendToFile(path, EntryLine());
    });
}

// The last line starts behind the line end before the one that ends the
// file. The floor looks for that one line end itself: the host's splitter
// (files/lines.h) would cut every line, work beyond what a remove needs.
double RemoveFloor(const std::string& path) {
    return TimeOnce([&] {
        ByteBuffer bytes;
        ReadWholeFile(path, bytes);
        // Starting two bytes before the end skips the "\r\n" that closes the last line. With
        // "T\r\nA\r\n", 6 bytes, start goes from 4 to 3, where the byte before it is '\n', and the
        // file is cut to "T\r\n". A file of fewer than two bytes, or one without an earlier line
        // end, is cut to nothing.
        std::size_t start = bytes.size() >= 2 ? bytes.size() - 2 : 0;
        while (start > 0 && bytes[start - 1] != '\n') --start;
        CutFile(path, start);
    });
}

double ReadFloor(const std::string& path) {
    return TimeOnce([&] {
        ByteBuffer bytes;
        ReadWholeFile(path, bytes);
    });
}

std::string EntriesText(int entries) { return std::to_string(entries) + " entries"; }

}  // namespace

// Each round must leave the file with `entries` entries, since the next one expects that count
// again. The module's add and remove cancel out, and so do the floor's, which change the same file
// behind the module's back between its steps.
OperationFigures MeasureOperations(ModuleRun& run, const std::string& work, int entries) {
    const std::string path = LineFileIn(FreshFolder(work, "ops" + std::to_string(entries)));
    WriteLineFile(path, TitleText(), EntryText(), entries);
    run.Start(path);
    ExpectLineCount(run.Instance(), entries, "the first step");

    // Module and floor in turn, so that both see the same state of the disk.
    std::vector<double> adds, removes, clocks, addFloors, removeFloors, reads, heldAddFloors;
    for (int r = 0; r < RepeatsFor(entries); ++r) {
        adds.push_back(run.TimedAdd());
        ExpectLineCount(run.Instance(), entries + 1, "an add");
        removes.push_back(run.TimedRemove());
        ExpectLineCount(run.Instance(), entries, "a remove");
        addFloors.push_back(AddFloor(path));
        removeFloors.push_back(RemoveFloor(path));
        heldAddFloors.push_back(AddFloorWithHold(path));
        // The time returned here is dropped: this remove only restores the size, and removeFloors
        // already has its sample for the round.
        RemoveFloor(path);                                 // takes that entry off again
        // Even rounds move the window down and odd ones up, so it stays within one line of where
        // it began instead of wandering through the file. The entry count must not change by it.
        clocks.push_back(run.TimedClockStep(r % 2 == 1));  // down one line, up again
        ExpectLineCount(run.Instance(), entries, "a clock step");
        reads.push_back(ReadFloor(path));
    }
    OperationFigures figures;
    figures.entries = entries;
    figures.add = Median(adds);
    figures.remove = Median(removes);
    figures.clock = Median(clocks);
    figures.addFloor = Median(addFloors);
    figures.removeFloor = Median(removeFloors);
    figures.readFloor = Median(reads);
    figures.addFloorWithHold = Median(heldAddFloors);
    return figures;
}

void PrintOperations(const std::vector<OperationFigures>& figures) {
    PrintHeader("File operations, flushed to the disk (median per operation)");
    for (const OperationFigures& f : figures) {
        // Figures are kept in seconds, and the factor 1e6 brings them to the "us" of the row:
        // 0.00025 is shown as 250.
        PrintRow("add, " + EntriesText(f.entries), f.add, f.addFloor, "us", 1e6);
        PrintRow("  the same / floor inside the hold's calls", f.add, f.addFloorWithHold, "us", 1e6);
        PrintRow("remove, " + EntriesText(f.entries), f.remove, f.removeFloor, "us", 1e6);
        // A clock step changes nothing in the file, so its floor is the bare read.
        PrintRow("clock step with reload, " + EntriesText(f.entries), f.clock, f.readFloor, "us", 1e6);
    }
    std::printf(
        "(floor: the Win32 calls alone on the same file, a buffer per read as the module's: an add reads the\n"
        " file and writes the entry behind its end, a remove reads it and cuts its last line off, each with\n"
        " FlushFileBuffers; a clock step reads. The hold's calls: the final path asked, a named mutex taken,\n"
        " a file beside it made and removed)\n");
}

// Each build gets a folder and a file of its own, so that neither sees the other's changes. Taking
// turns within a round lets a slow spell of the disk fall on both.
BuildsFigures MeasureAddAgainstBefore(ModuleRun& run, ModuleRun& before, const std::string& work, int entries) {
    const std::string path = LineFileIn(FreshFolder(work, "now" + std::to_string(entries)));
    const std::string beforePath = LineFileIn(FreshFolder(work, "before" + std::to_string(entries)));
    WriteLineFile(path, TitleText(), EntryText(), entries);
    WriteLineFile(beforePath, TitleText(), EntryText(), entries);
    run.Start(path);
    before.Start(beforePath);
    std::vector<double> adds, beforeAdds;
    for (int r = 0; r < RepeatsFor(entries); ++r) {
        adds.push_back(run.TimedAdd());
        beforeAdds.push_back(before.TimedAdd());
        ExpectLineCount(run.Instance(), entries + 1, "an add");
        ExpectLineCount(before.Instance(), entries + 1, "an add of the build before");
        // Untimed, to bring both files back to `entries`. A remove that failed to act would show
        // in the next round, as entries + 2 after its add.
        run.TimedRemove();
        before.TimedRemove();
    }
    return {entries, Median(adds), Median(beforeAdds)};
}

void PrintAddAgainstBefore(const BuildsFigures& figures) {
    PrintHeader("Add against the build before adds in place, in turns (median per add)");
    PrintRow("add, " + EntriesText(figures.entries) + ": this build / before", figures.add, figures.addBefore, "us",
             1e6);
}

// Every round on the file as it was: written afresh, with no archive copy
// beside it, outside the timing.
ArchiveFigures MeasureArchive(ModuleRun& run, const std::string& work, int entries) {
    const std::string folder = work + "\\archive" + std::to_string(entries);
    const std::string path = LineFileIn(folder);
    // Both the module's add and the floor leave only the title and one entry behind, so the file
    // has to be rebuilt before each of them, not just once per round. The path stays the same,
    // which lets the run go on without another Start.
    const auto freshFile = [&] {
        FreshFolder(work, "archive" + std::to_string(entries));
        WriteLineFile(path, TitleText(), EntryText(), entries);
    };
    freshFile();
    run.Start(path);
    // The limit equals the number of entries in the file, so the very next add finds it full and
    // has to archive first.
    run.SetLineLimit(entries);
    std::vector<double> adds, floors;
    for (int r = 0; r < RepeatsFor(entries); ++r) {
        freshFile();
        adds.push_back(run.TimedAdd());
        // One entry is left: the old ones went with the cut, and the new one stands alone behind
        // the title.
        ExpectLineCount(run.Instance(), 1, "an add at the limit");
        freshFile();
        floors.push_back(TimeOnce([&] {
            ByteBuffer bytes;
            ReadWholeFile(path, bytes);
            // The copy is opened as a new file and fails if copy.txt is already there, which is
            // one more reason for the fresh folder in each round.
            WriteNewFile(folder + "\\copy.txt", View(bytes));
            // The 2 stands for the line end behind the title: a title of 10 characters keeps 12
            // bytes, and the entry starts on the next line.
            CutFileAndAppend(path, TitleText().size() + 2, EntryLine());
        }));
    }
    // Back to no limit, as the run belongs to the caller and later adds on it would otherwise
    // archive too.
    run.SetLineLimit(0);
    return {entries, Median(adds), Median(floors)};
}

void PrintArchives(const std::vector<ArchiveFigures>& figures) {
    PrintHeader("Add at the line limit: archive copy, cut and add (median per operation)");
    for (const ArchiveFigures& f : figures) {
        PrintRow("add at the limit, " + EntriesText(f.entries), f.add, f.floor, "us", 1e6);
    }
    std::printf(
        "(floor: the read, the copy written as a new file and flushed, the file cut to its title line with\n"
        " the entry behind it and flushed)\n");
}

}  // namespace mzb::bench
