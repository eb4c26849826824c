#pragma once

#include <string>
#include <vector>

#include "module_run.h"

namespace mzb::bench {

// Median seconds per operation on a line file of `entries` entries, and
// the floors of each with Win32 calls on the same file: an add reads the
// file whole (its count must be known) and writes the entry behind it, a
// remove reads it and cuts its last line off, each with one flush; a clock
// step with reload reads it.
struct OperationFigures {
    int entries = 0;
    double add = 0, remove = 0, clock = 0;
    double addFloor = 0, removeFloor = 0, readFloor = 0;
    double addFloorWithHold = 0;  // the add's floor inside the hold's own calls (PlainHold)
};

OperationFigures MeasureOperations(ModuleRun& run, const std::string& work, int entries);
void PrintOperations(const std::vector<OperationFigures>& figures);

// An add of this build and of the build before it, in turns on files of the
// same size.
struct BuildsFigures {
    int entries = 0;
    double add = 0, addBefore = 0;
};

BuildsFigures MeasureAddAgainstBefore(ModuleRun& run, ModuleRun& before, const std::string& work, int entries);
void PrintAddAgainstBefore(const BuildsFigures& figures);

// An add at the line limit, which archives the file and cuts it to its
// title line first, and its floor: the read, the copy written as a new file
// and the file cut to its title line with the entry behind it, each flushed.
struct ArchiveFigures {
    int entries = 0;
    double add = 0, floor = 0;
};

ArchiveFigures MeasureArchive(ModuleRun& run, const std::string& work, int entries);
void PrintArchives(const std::vector<ArchiveFigures>& figures);

}  // namespace mzb::bench
