#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/layout.h"
#include "base/text_slots.h"
#include "base/value_array.h"
#include "host/instance_table.h"
#include "host/sim_start.h"
#include "linefile/date_time_settings.h"
#include "linefile/services.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "step/step_cycle.h"

namespace mzb::bench {

// The system's files as a host in C:\Sim\ sees them, with the paths below it
// in a work folder; counts every call into the seam and can leave out the
// flushes to the disk.
class BenchFileSystem final : public platform::FileSystem {
public:
    BenchFileSystem(std::string workFolder, bool flush) : work_(std::move(workFolder)), flush_(flush) {}

    int calls = 0;

    std::string ExecutablePath() override { return ++calls, "C:\\Sim\\host.exe"; }
    bool FileExists(const std::string& path) override { return ++calls, system_.FileExists(Local(path)); }
    platform::FileBytes ReadWholeFile(const std::string& path) override {
        return ++calls, system_.ReadWholeFile(Local(path));
    }
    platform::NewFile CreateFileBeside(const std::string& target) override {
        return ++calls, system_.CreateFileBeside(Local(target));
    }
    platform::Status Write(platform::FileHandle file, std::string_view bytes) override {
        return ++calls, system_.Write(file, bytes);
    }
    platform::Status Flush(platform::FileHandle file) override {
        ++calls;
        return flush_ ? system_.Flush(file) : platform::Status();
    }
    platform::Status Close(platform::FileHandle file) override { return ++calls, system_.Close(file); }
    platform::Status MoveOver(const std::string& from, const std::string& to) override {
        return ++calls, system_.MoveOver(Local(from), Local(to));
    }
    platform::Status Remove(const std::string& path) override { return ++calls, system_.Remove(Local(path)); }
    platform::Status SyncFolderOf(const std::string& path) override {
        ++calls;
        return flush_ ? system_.SyncFolderOf(Local(path)) : platform::Status();
    }
    std::string FullPath(const std::string& path) override { return ++calls, path; }
    std::string ErrorText(platform::Status failure) override { return ++calls, system_.ErrorText(failure); }

    std::string Local(const std::string& path) const {
        static const std::string host = "C:\\Sim\\";
        if (path.compare(0, host.size(), host) != 0) return path;
        std::string local = work_ + "/" + path.substr(host.size());
        for (char& c : local) {
            if (c == '\\') c = '/';
        }
        return local;
    }

private:
    platform::FileSystem& system_ = platform::SystemFileSystem();
    std::string work_;
    bool flush_;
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
