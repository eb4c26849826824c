// What a step and a file operation of the portable code cost, next to the
// floor: the cheapest plain copy of the texts for a quiet step, the bare
// POSIX reads, appends, cuts and copies for the file operations.
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_buffer.h"
#include "base/component_facts.h"
#include "bench_host.h"
#include "counting_allocator.h"
#include "hostmodel/push_button.h"
#include "measure.h"
#include "minimal_step.h"
#include "step/component.h"
#include "text_copies.h"

namespace mzb::bench {
namespace {

const std::string kLineFile = "C:\\Sim\\Data\\Merkzeilenbank1.txt";
const std::string kTitle(40, 'T');
const std::string kEntry(40, 'e');  // entries of 40 bytes, like the display texts

// A step as a host calls it: out of line, as the minimal step is called.
__attribute__((noinline)) void StepOnce(step::Component& component, const step::InstanceCall& call) {
    component.CalculateEx(call);
}

// A host with one instance on a line file of `entries` entries, past the start-up delay.
class Bench {
public:
    Bench(const std::string& work, int entries, bool flush) : files(work, flush) {
        WriteLineFile(entries);
        for (const facts::Pin& button : hostmodel::kButtonInputs) Input(button.channel, hostmodel::kReleased);
        component.SimStart(instance.Outputs(), instance.User());
        for (int i = 0; i < 3; ++i) Step();
        instance.EntryText(kEntry);
    }

    // The title line and `entries` entries, in a "Data" folder made when missing.
    void WriteLineFile(int entries, const std::string& hostPath = kLineFile) {
        const std::string path = files.Local(hostPath);
        std::filesystem::create_directories(path.substr(0, path.find_last_of('/')));
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << kTitle << "\r\n";
        for (int i = 0; i < entries; ++i) file << kEntry << "\r\n";
    }

    void Step() { StepOnce(component, instance.Call()); }
    void Input(int index, Extended value) { instance.Inputs().Set(index, value); }
    // One press of a button by the host's rule; only the step of the fall,
    // which acts, is timed, the rise after it is not.
    double TimedPress(int input, Extended low = hostmodel::kPressed) {
        instance.EntryText(kEntry);
        const auto [fall, rise] = hostmodel::PressLevels(low);
        Input(input, fall);
        const auto start = std::chrono::steady_clock::now();
        Step();
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        Input(input, rise);
        Step();
        return seconds;
    }

    BenchSystem files;
    CountingClock clock;
    step::Component component{files, clock};
    BenchInstance instance;
};

// ---- a quiet step

// The floor's step, called as the module's is: out of line, with the
// pointers the host hands over.
struct MinimalCall {
    void* inputs;
    void* outputs;
    void* user;
    char* const* slots;
};

__attribute__((noinline)) bool MinimalStep(const MinimalCall& call, const std::vector<WindowTexts>& instances) {
    return MinimalQuietStep(call.inputs, call.outputs, call.user, call.slots, instances);
}

void QuietStep(const std::string& work) {
    Bench bench(work, 10, true);
    const int kBatches = 1000, kBatch = 1000;
    bench.Step();                              // the window texts are in place
    for (int i = 0; i < 3; ++i) bench.Step();  // and the steps after the start at rest

    // The floor: the minimal step on the same instance with the texts the
    // module shows; the bare copies of the same texts into the same
    // buffers beside it.
    char* const* slots = bench.instance.SlotTable();
    hostmodel::HostMemory& memory = bench.instance.Memory();
    const MinimalCall minimalCall{memory.Array(hostmodel::ArrayKind::Inputs),
                                  memory.Array(hostmodel::ArrayKind::Outputs), memory.Array(hostmodel::ArrayKind::User),
                                  slots};
    std::vector<WindowTexts> minimalInstances(2);
    minimalInstances[1] = TextsInSlots(slots);
    if (!MinimalStep(minimalCall, minimalInstances)) throw std::runtime_error("the minimal step finds no rest");
    const std::vector<std::string> texts(minimalInstances[1].begin(), minimalInstances[1].end());
    const auto [step, minimal, byMemcpy, inWords, inSse2] = InterleavedMediansPerCall(
        kBatches, kBatch, [&] { bench.Step(); }, [&] { MinimalStep(minimalCall, minimalInstances); },
        [&] { CopyTexts<CopyWithMemcpy>(slots, texts); }, [&] { CopyTexts<CopyInWords>(slots, texts); },
        [&] { CopyTextsInSse2(slots, texts); });
    // Counted over as many calls again, outside the timing.
    const std::size_t allocationsBefore = Heap().allocations;
    const int callsBefore = bench.files.AllCalls() + bench.clock.calls;
    for (int i = 0; i < kBatches * kBatch; ++i) bench.Step();
    const double allocations = static_cast<double>(Heap().allocations - allocationsBefore);
    const double systemCalls = bench.files.AllCalls() + bench.clock.calls - callsBefore;

    PrintHeader("Quiet step (no edge, no reload; five 40-byte texts), 1,000,000 calls");
    PrintRow("time per CalculateEx / minimal step", step, minimal, "ns", 1e9);
    PrintRow("bare copy of the texts with memcpy", byMemcpy, 0, "ns", 1e9);
    PrintRow("bare copy in 8-byte words", inWords, 0, "ns", 1e9);
    PrintRow("bare copy in 16-byte SSE2 moves", inSse2, 0, "ns", 1e9);
    PrintRow("heap allocations in all calls", allocations, 0, "", 1);
    PrintRow("system calls (seam and clock) in all calls", systemCalls, 0, "", 1);
}

// ---- file operations

struct Figures {
    double add = 0, remove = 0, clock = 0;
    double addFloor = 0, removeFloor = 0, clockFloor = 0;
};

// The floors: the plain POSIX calls on the same file, a buffer for every
// read as the module's (ByteBuffer, whose large blocks are kept from one
// read to the next).
class PlainFile {
public:
    PlainFile(const std::string& path, int flags) : descriptor_(::open(path.c_str(), flags, 0644)) {
        if (descriptor_ < 0) std::perror(path.c_str());
    }
    ~PlainFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    ByteBuffer ReadAll() const {
        struct stat info {};
        ::fstat(descriptor_, &info);
        ByteBuffer bytes;
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = ::read(descriptor_, bytes.data() + filled, bytes.size() - filled);
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        bytes.resize(filled);
        return bytes;
    }
    void WriteAt(std::size_t offset, std::string_view bytes) const {
        if (::pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset)) !=
            static_cast<ssize_t>(bytes.size())) {
            std::perror("pwrite");
        }
    }
    void CutAt(std::size_t length) const {
        if (::ftruncate(descriptor_, static_cast<off_t>(length)) != 0) std::perror("ftruncate");
    }
    void Flush(bool flush) const {
        if (flush && ::fsync(descriptor_) != 0) std::perror("fsync");
    }

private:
    int descriptor_;
};

const std::string kEntryLine = kEntry + "\r\n";

double ReadFloor(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    const ByteBuffer bytes = PlainFile(path, O_RDONLY).ReadAll();
    return Seconds(std::chrono::steady_clock::now() - start);
}

double AddFloor(const std::string& path, bool flush) {
    const auto start = std::chrono::steady_clock::now();
    const ByteBuffer bytes = PlainFile(path, O_RDONLY).ReadAll();
    const PlainFile file(path, O_WRONLY);
    file.WriteAt(bytes.size(), kEntryLine);
    file.Flush(flush);
    return Seconds(std::chrono::steady_clock::now() - start);
}

// The last line starts behind the line end before the one that ends the file.
double RemoveFloor(const std::string& path, bool flush) {
    const auto start = std::chrono::steady_clock::now();
    const ByteBuffer bytes = PlainFile(path, O_RDONLY).ReadAll();
    std::size_t lineStart = bytes.size() >= 2 ? bytes.size() - 2 : 0;
    while (lineStart > 0 && bytes[lineStart - 1] != '\n') --lineStart;
    const PlainFile file(path, O_WRONLY);
    file.CutAt(lineStart);
    file.Flush(flush);
    return Seconds(std::chrono::steady_clock::now() - start);
}

int RepeatsFor(int entries, bool flush) {
    if (entries >= 500000) return flush ? 11 : 21;
    if (entries >= 50000) return flush ? 31 : 61;
    return flush ? 51 : 301;
}

// Each operation is timed next to its floor, in turn, so that both meet the
// same state of the disk and its caches.
Figures FileOperations(const std::string& work, int entries, bool flush) {
    Bench bench(work, entries, flush);
    const std::string path = bench.files.Local(kLineFile);
    const int repeats = RepeatsFor(entries, flush);
    std::vector<double> adds, removes, clocks, addFloors, removeFloors, clockFloors;
    for (int r = 0; r < repeats; ++r) {
        adds.push_back(bench.TimedPress(facts::kAddSub.channel));
        removes.push_back(bench.TimedPress(facts::kAddSub.channel, hostmodel::kPressedToRemove));
        addFloors.push_back(AddFloor(path, flush));
        removeFloors.push_back(RemoveFloor(path, flush));
        bench.Input(facts::kUpDown.channel, r % 2 ? 5.0L : 0.0L);  // down one line, up again
        clocks.push_back(bench.TimedPress(facts::kClock.channel));
        clockFloors.push_back(ReadFloor(path));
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
    for (int entries : {10, 1000, 50000, 500000}) {
        const Figures f = FileOperations(work + "/ops" + std::to_string(entries), entries, flush);
        const std::string size = std::to_string(entries) + " entries";
        PrintRow("add, " + size, f.add, f.addFloor, "us", 1e6);
        PrintRow("remove, " + size, f.remove, f.removeFloor, "us", 1e6);
        PrintRow("clock step with reload, " + size, f.clock, f.clockFloor, "us", 1e6);
    }
    std::printf(
        "(floor: the POSIX calls alone on the same file, a buffer per read as the module's: an add reads the\n"
        " file and writes the entry behind its end, a remove reads it and cuts its last line off, each with\n"
        " %s; a clock step reads)\n",
        flush ? "fsync" : "no flush");
}

// ---- an add at the line limit

// The add archives the file and cuts it to its title line first; the floor
// reads the file, writes the copy as a new file and cuts the file to its
// title line with the entry behind it, each flushed. Every round starts from
// the full file, with no copy beside it.
void ArchiveTable(const std::string& work) {
    PrintHeader("Add at the line limit: archive copy, cut and add (median per operation)");
    for (int entries : {1000, 50000}) {
        const std::string folder = work + "/archive" + std::to_string(entries);
        Bench bench(folder, entries, true);
        const std::string path = bench.files.Local(kLineFile);
        const std::string data = path.substr(0, path.find_last_of('/'));
        const auto freshFile = [&] {
            std::filesystem::remove_all(data);
            bench.WriteLineFile(entries);
        };
        bench.Input(facts::kMaxLines.channel, entries);
        std::vector<double> adds, floors;
        for (int r = 0; r < RepeatsFor(entries, true); ++r) {
            freshFile();
            adds.push_back(bench.TimedPress(facts::kAddSub.channel));
            freshFile();
            const auto start = std::chrono::steady_clock::now();
            const ByteBuffer bytes = PlainFile(path, O_RDONLY).ReadAll();
            {
                const PlainFile copy(data + "/copy.txt", O_WRONLY | O_CREAT | O_EXCL);
                copy.WriteAt(0, View(bytes));
                copy.Flush(true);
            }
            const PlainFile file(path, O_WRONLY);
            file.CutAt(kTitle.size() + 2);
            file.WriteAt(kTitle.size() + 2, kEntryLine);
            file.Flush(true);
            floors.push_back(Seconds(std::chrono::steady_clock::now() - start));
        }
        PrintRow("add at the limit, " + std::to_string(entries) + " entries", Median(adds), Median(floors), "us", 1e6);
    }
    std::printf(
        "(floor: the read, the copy written as a new file and flushed, the file cut to its title line with\n"
        " the entry behind it and flushed)\n");
}

// ---- memory

// First of all, while no large block is kept (ByteBuffer): the start-up
// reads a small file, and the path then names the large one, so that the
// add is the first step to read it.
void PeakMemory(const std::string& work) {
    Bench bench(work, 10, false);
    const std::string large = "C:\\Sim\\Data\\large.txt";
    bench.WriteLineFile(100000, large);
    bench.instance.FilePath(large);
    const auto fileSize = std::filesystem::file_size(bench.files.Local(large));
    bench.Input(facts::kAddSub.channel, hostmodel::kPressed);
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
    mzb::bench::PeakMemory(work + "/memory");
    mzb::bench::QuietStep(work + "/quiet");
    mzb::bench::FileOperationTable(work + "/flushed", true);
    mzb::bench::FileOperationTable(work + "/unflushed", false);
    mzb::bench::ArchiveTable(work + "/archive");
    std::filesystem::remove_all(work);
    return 0;
}
