#pragma once

#include <string>

#include "base/component_facts.h"
#include "base/text_slots.h"
#include "base/value_array.h"
#include "hostmodel/host_memory.h"
#include "platform/clock.h"
#include "step/component.h"
#include "support/mapped_system.h"
#include "support/recording_system.h"

namespace mzb::bench {

// Another file system without its flushes to the disk, for measuring what
// is not the disk.
class NoFlushSystem final : public testing::ForwardingSystem {
public:
    using ForwardingSystem::ForwardingSystem;
    platform::Status Flush(platform::FileHandle) override { return platform::Status(); }
    platform::Status FlushMove(platform::FileHandle, const std::string&) override { return platform::Status(); }
};

// The system's files as a host in C:\Sim\ sees them, with the paths below it
// in a work folder; counts every call into the seam and can leave out the
// flushes to the disk.
class BenchSystem final : public testing::RecordingSystem {
public:
    BenchSystem(std::string workFolder, bool flush)
        : RecordingSystem(flush ? static_cast<platform::System&>(host_) : noFlush_),
          host_(std::move(workFolder), "C:\\Sim\\"),
          noFlush_(host_) {}

    // The local name of a path below C:\\Sim\\.
    std::string Local(const std::string& path) const { return host_.Local(path); }

private:
    testing::MappedSystem host_;
    NoFlushSystem noFlush_;
};

class CountingClock final : public platform::Clock {
public:
    mutable int calls = 0;
    platform::LocalTime Now() const override {
        ++calls;
        return platform::SystemClock().Now();
    }
};

// One placed instance in the host's memory (the host memory model); its call
// is put together once, as a host passes the same pointers every step.
class BenchInstance {
public:
    BenchInstance() { User().Set(facts::kInstanceNo.index, 1); }
    BenchInstance(const BenchInstance&) = delete;
    BenchInstance& operator=(const BenchInstance&) = delete;

    ValueArray Inputs() { return ValueArray(memory_.Array(hostmodel::ArrayKind::Inputs)); }
    ValueArray Outputs() { return ValueArray(memory_.Array(hostmodel::ArrayKind::Outputs)); }
    ValueArray User() { return ValueArray(memory_.Array(hostmodel::ArrayKind::User)); }
    char* const* SlotTable() const { return table_; }
    hostmodel::HostMemory& Memory() { return memory_; }
    const step::InstanceCall& Call() const { return call_; }
    void EntryText(const std::string& text) { memory_.WriteText(facts::kEntryText.channel, text); }
    void FilePath(const std::string& path) { memory_.WriteText(facts::kFilePath.channel, path); }

private:
    hostmodel::HostMemory memory_;
    char* const* table_ = memory_.SlotTable();
    step::InstanceCall call_{Inputs(), Outputs(), User(), TextSlots(table_)};
};

}  // namespace mzb::bench
