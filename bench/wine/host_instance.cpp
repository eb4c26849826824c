/*
 * Keeps the arrays and text buffers that a module call works on and hands out their addresses as
 * 32-bit numbers. The constructor wires the slot table once; later calls change only the contents
 * behind it.
 */
#include "host_instance.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace mzb::bench {

namespace {

constexpr int kPathSlot = 7;
constexpr std::size_t kValueSize = 10;
static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 80-bit format");

}  // namespace

HostInstance::HostInstance(long double instanceNo) {
    // Every slot gets the empty text first, so that none stays null; the text and path slots are
    // then pointed at their own buffers.
    for (char*& slot : slots_) slot = empty_.data();
    for (int i = 0; i < kTextOutputCount; ++i) slots_[i] = texts_[i].data();
    slots_[kPathSlot] = path_.data();
    Store(user_, kInstanceNo, instanceNo);
}

std::uint32_t HostInstance::Address(const void* p) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

void HostInstance::Store(Values& values, int index, long double value) {
    // A long double takes more than 10 bytes in memory, but only the first 10 hold the value.
    // Entry 100 fills bytes 1000 to 1009, the end of the array.
    std::memcpy(values.data() + kValueSize * index, &value, kValueSize);
}

void HostInstance::SetInput(int index, long double value) { Store(inputs_, index, value); }

long double HostInstance::Output(int index) const {
    long double value = 0;
    std::memcpy(&value, outputs_.data() + kValueSize * index, kValueSize);
    return value;
}

void HostInstance::SetText(int slot, std::string_view text) {
    std::array<char, kTextBufferSize>& buffer = texts_.at(slot);
    // One byte is kept for the closing null, so 255 characters are the longest text.
    if (text.size() >= buffer.size()) throw std::length_error("text too long for its slot buffer");
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer[text.size()] = '\0';
}

std::string HostInstance::Text(int slot) const { return std::string(texts_.at(slot).data()); }

void HostInstance::SetPath(std::string_view path) {
    if (path.size() >= path_.size()) throw std::length_error("path too long for its slot buffer");
    std::memcpy(path_.data(), path.data(), path.size());
    path_[path.size()] = '\0';
}

}  // namespace mzb::bench
