#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/layout.h"
#include "base/text_slots.h"
#include "base/value_array.h"
#include "platform/clock.h"
#include "step/instance_call.h"
#include "step/step_cycle.h"
#include "support/mapped_file_system.h"
#include "support/recording_file_system.h"

namespace mzb::bench {

// Another file system without its flushes to the disk, for measuring what
// is not the disk.
class NoFlushFileSystem final : public testing::ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;
    platform::Status Flush(platform::FileHandle) override { return platform::Status(); }
    platform::Status FlushMove(platform::FileHandle, const std::string&) override { return platform::Status(); }
};

// The system's files as a host in C:\Sim\ sees them, with the paths below it
// in a work folder; counts every call into the seam and can leave out the
// flushes to the disk.
class BenchFileSystem final : public testing::RecordingFileSystem {
public:
    BenchFileSystem(std::string workFolder, bool flush)
        : RecordingFileSystem(flush ? static_cast<platform::FileSystem&>(host_) : noFlush_),
          host_(std::move(workFolder), "C:\\Sim\\"),
          noFlush_(host_) {}

    // The local name of a path below C:\\Sim\\.
    std::string Local(const std::string& path) const { return host_.Local(path); }

private:
    testing::MappedFileSystem host_;
    NoFlushFileSystem noFlush_;
};

class CountingClock final : public platform::Clock {
public:
    mutable int calls = 0;
    platform::LocalTime Now() const override {
        ++calls;
        return platform::SystemClock().Now();
    }
};

// One placed instance with the host's arrays and 256-byte output buffers.
class BenchInstance {
public:
    BenchInstance() {
        for (std::size_t i = 0; i < buffers_.size(); ++i) slots_[i] = buffers_[i].data();
        slots_[layout::kFilePathIn] = path_.data();
        User().Set(layout::kInstanceNo, 1);
    }
    ValueArray Inputs() { return ValueArray(inputs_.data()); }
    ValueArray Outputs() { return ValueArray(outputs_.data()); }
    ValueArray User() { return ValueArray(user_.data()); }
    char* const* SlotTable() const { return slots_.data(); }
    step::InstanceCall Call() { return {Inputs(), Outputs(), User(), TextSlots(slots_.data())}; }
    void EntryText(const std::string& text) { std::memcpy(buffers_[0].data(), text.c_str(), text.size() + 1); }

private:
    std::vector<unsigned char> inputs_ = std::vector<unsigned char>(101 * kExtendedSize, 0);
    std::vector<unsigned char> outputs_ = std::vector<unsigned char>(101 * kExtendedSize, 0);
    std::vector<unsigned char> user_ = std::vector<unsigned char>(101 * kExtendedSize, 0);
    std::array<std::array<char, TextSlots::kOutputCapacity>, 5> buffers_{};
    std::array<char, 16> path_{};
    std::array<char*, TextSlots::kSlotCount> slots_{};
};

}  // namespace mzb::bench
