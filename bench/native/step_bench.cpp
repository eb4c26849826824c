// What a step and a file operation of the portable code cost, next to the
// floor: the bare text copy for a quiet step, the bare platform reads and
// replaces for the file operations.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/layout.h"
#include "bench_host.h"
#include "counting_allocator.h"
#include "measure.h"
#include "platform/temporary_file.h"
#include "platform/waiting.h"
#include "step/sim_start.h"
#include "text_copies.h"

namespace mzb::bench {
namespace {

const std::string kLineFile = "C:\\Sim\\Data\\Merkzeilenbank1.txt";
const std::string kEntry(40, 'e');  // entries of 40 bytes, like the display texts

// A host with one instance on a line file of `entries` entries, past the start-up delay.
class Bench {
public:
    Bench(const std::string& work, int entries, bool flush) : files(work, flush) {
        std::filesystem::create_directories(work + "/Data");
        std::ofstream file(files.Local(kLineFile), std::ios::binary | std::ios::trunc);
        file << std::string(40, 'T') << "\r\n";
        for (int i = 0; i < entries; ++i) file << kEntry << "\r\n";
        file.close();
        step::SimStart(table, instance.Outputs(), instance.User());
        for (int i = 0; i < 3; ++i) Step();
        instance.EntryText(kEntry);
    }

    void Step() { step::CalculateEx(instance.Call(), table, services); }
    void Input(int index, Extended value) { instance.Inputs().Set(index, value); }
    // The step that acts on a fall of `input` to `low`, after a high step.
    double TimedFall(int input, Extended low) {
        Input(input, 5.0L);
        Step();
        instance.EntryText(kEntry);
        Input(input, low);
        const auto start = std::chrono::steady_clock::now();
        Step();
        return Seconds(std::chrono::steady_clock::now() - start);
    }

    BenchFileSystem files;
    CountingClock clock;
    stamp::DateTimeSettings settings;
    step::Services services{files, clock, settings, "C:\\Sim\\"};
    step::InstanceTable table;
    BenchInstance instance;
};

// ---- a quiet step

void QuietStep(const std::string& work) {
    Bench bench(work, 10, true);
    const int kBatches = 1000, kBatch = 1000;
    bench.Step();                              // the window texts are in place
    for (int i = 0; i < 3; ++i) bench.Step();  // and the steps after the start at rest

    // The floor: the same five texts copied into the same buffers, the
    // cheapest of three plain ways.
    const std::vector<std::string> texts(kTexts, std::string(40, 'x'));
    char* const* slots = bench.instance.SlotTable();
    const auto [step, byMemcpy, inWords, inSse2] = InterleavedMediansPerCall(
        kBatches, kBatch, [&] { bench.Step(); }, [&] { CopyTexts<CopyWithMemcpy>(slots, texts); },
        [&] { CopyTexts<CopyInWords>(slots, texts); }, [&] { CopyTextsInSse2(slots, texts); });
    const double copy = std::min({byMemcpy, inWords, inSse2});
    // Counted over as many calls again, outside the timing.
    const std::size_t allocationsBefore = Heap().allocations;
    const int callsBefore = bench.files.AllCalls() + bench.clock.calls;
    for (int i = 0; i < kBatches * kBatch; ++i) bench.Step();
    const double allocations = static_cast<double>(Heap().allocations - allocationsBefore);
    const double systemCalls = bench.files.AllCalls() + bench.clock.calls - callsBefore;

    PrintHeader("Quiet step (no edge, no reload; five 40-byte texts), 1,000,000 calls");
    PrintRow("time per CalculateEx / cheapest copy of the texts", step, copy, "ns", 1e9);
    PrintRow("copy with memcpy", byMemcpy, 0, "ns", 1e9);
    PrintRow("copy in 8-byte words", inWords, 0, "ns", 1e9);
    PrintRow("copy in 16-byte SSE2 moves", inSse2, 0, "ns", 1e9);
    PrintRow("heap allocations in all calls", allocations, 0, "", 1);
    PrintRow("system calls (seam and clock) in all calls", systemCalls, 0, "", 1);
}

// ---- file operations

struct Operation {
    const char* name;
    int reads;     // whole-file reads the operation needs
    int replaces;  // atomic replaces it needs
};

struct Figures {
    double add = 0, remove = 0, clock = 0;
    double addFloor = 0, removeFloor = 0, clockFloor = 0;
};

// The floor of one operation: the reads and replaces it needs, done directly
// with the platform calls on the same file.
double TimedFloor(Bench& bench, int reads, int replaces) {
    const auto start = std::chrono::steady_clock::now();
    ByteBuffer bytes;
    for (int i = 0; i < reads; ++i) bytes = bench.files.ReadWholeFile(kLineFile).Value();
    for (int i = 0; i < replaces; ++i) {
        platform::WaitBudget budget(bench.files);
        platform::StatusOr<platform::TemporaryFile> taken =
            platform::TemporaryFile::Take(bench.files, kLineFile, budget);
        if (taken.Failed() || std::move(taken).Value().Replace(kLineFile, View(bytes), budget).Failed()) {
            std::fprintf(stderr, "the floor's replace failed\n");
        }
    }
    return Seconds(std::chrono::steady_clock::now() - start);
}

int RepeatsFor(int entries, bool flush) {
    if (entries >= 100000) return flush ? 15 : 31;
    if (entries >= 10000) return flush ? 31 : 101;
    return flush ? 51 : 301;
}

// Each operation is timed next to its floor, in turn, so that both meet the
// same state of the disk and its caches.
Figures FileOperations(const std::string& work, int entries, bool flush) {
    Bench bench(work, entries, flush);
    const int repeats = RepeatsFor(entries, flush);
    std::vector<double> adds, removes, clocks, addFloors, removeFloors, clockFloors;
    for (int r = 0; r < repeats; ++r) {
        // An add and a remove read the file and replace it; the window shows
        // the lines written.
        adds.push_back(bench.TimedFall(layout::kAddSubIn, 1.0L));
        addFloors.push_back(TimedFloor(bench, 1, 1));
        removes.push_back(bench.TimedFall(layout::kAddSubIn, -1.0L));
        removeFloors.push_back(TimedFloor(bench, 1, 1));
        bench.Input(layout::kUpDownIn, r % 2 ? 5.0L : 0.0L);  // down one line, up again
        clocks.push_back(bench.TimedFall(layout::kClockIn, 0.0L));
        clockFloors.push_back(TimedFloor(bench, 1, 0));
    }
    Figures figures;
    figures.add = Median(adds);
    figures.remove = Median(removes);
    figures.clock = Median(clocks);
    figures.addFloor = Median(addFloors);
    figures.removeFloor = Median(removeFloors);
    figures.clockFloor = Median(clockFloors);
    return figures;
}

void FileOperationTable(const std::string& work, bool flush) {
    PrintHeader(flush ? "File operations, flushed to the disk (median per operation)"
                      : "File operations, without the flush to the disk (median per operation)");
    Figures at10k, at100k;
    for (int entries : {10, 1000, 10000, 100000}) {
        const Figures f = FileOperations(work + "/ops" + std::to_string(entries), entries, flush);
        const std::string size = std::to_string(entries) + " entries";
        PrintRow("add, " + size, f.add, f.addFloor, "us", 1e6);
        PrintRow("remove, " + size, f.remove, f.removeFloor, "us", 1e6);
        PrintRow("clock step with reload, " + size, f.clock, f.clockFloor, "us", 1e6);
        if (entries == 10000) at10k = f;
        if (entries == 100000) at100k = f;
    }
    std::printf("growth, time at 100 000 over time at 10 000 entries (linear: 10): add %.1f, remove %.1f, clock %.1f\n",
                at100k.add / at10k.add, at100k.remove / at10k.remove, at100k.clock / at10k.clock);
}

// ---- memory

void PeakMemory(const std::string& work) {
    Bench bench(work, 100000, false);
    const auto fileSize = std::filesystem::file_size(bench.files.Local(kLineFile));
    bench.Input(layout::kAddSubIn, 5.0L);
    bench.Step();
    bench.Input(layout::kAddSubIn, 1.0L);
    const std::size_t before = Heap().liveBytes;
    ResetHeapPeak();
    bench.Step();
    const std::size_t peak = Heap().peakBytes - before;
    PrintHeader("Memory during an add on 100 000 entries");
    PrintRow("peak heap above the step's start / file size", static_cast<double>(peak), static_cast<double>(fileSize),
             "bytes", 1);
}

}  // namespace
}  // namespace mzb::bench

int main(int argc, char** argv) {
    const std::string work = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string() + "/mzb-bench";
    // Large blocks from the heap and kept there, so that neither the module
    // nor its floor pays for fresh pages of the allocator by chance.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::printf("Native benchmark of the portable code (work folder %s)\n", work.c_str());
    mzb::bench::QuietStep(work + "/quiet");
    mzb::bench::FileOperationTable(work + "/flushed", true);
    mzb::bench::FileOperationTable(work + "/unflushed", false);
    mzb::bench::PeakMemory(work + "/memory");
    std::filesystem::remove_all(work);
    return 0;
}
