#include "hostmodel/guarded_buffer.h"

namespace mzb::hostmodel {

namespace {

// Varies from byte to byte, so that a copy of a run of equal bytes shows.
std::uint8_t GuardByte(std::size_t index) { return static_cast<std::uint8_t>(0xA5 ^ (index * 29)); }

}  // namespace

GuardedBuffer::GuardedBuffer(std::size_t size) : bytes_(size + kGuardSize, 0), size_(size) { RestoreGuard(); }

std::optional<std::size_t> GuardedBuffer::GuardDamage() const {
    std::optional<std::size_t> extent;
    for (std::size_t i = 0; i < kGuardSize; ++i) {
        if (bytes_[size_ + i] != GuardByte(i)) extent = i + 1;
    }
    return extent;
}

void GuardedBuffer::RestoreGuard() {
    for (std::size_t i = 0; i < kGuardSize; ++i) bytes_[size_ + i] = GuardByte(i);
}

std::vector<std::uint8_t> GuardedBuffer::Contents() const {
    return std::vector<std::uint8_t>(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(size_));
}

}  // namespace mzb::hostmodel
