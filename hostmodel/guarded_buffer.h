#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace mzb::hostmodel {

// Host-owned memory handed to the module, followed by guard bytes in a fixed
// pattern that the host checks after every call.
class GuardedBuffer {
public:
    static constexpr std::size_t kGuardSize = 64;

    explicit GuardedBuffer(std::size_t size);

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return size_; }

    // How far behind the buffer the module wrote: the offset of the last
    // changed guard byte plus one, or nothing when the guard is intact.
    std::optional<std::size_t> GuardDamage() const;
    void RestoreGuard();

    std::vector<std::uint8_t> Contents() const;

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t size_;
};

}  // namespace mzb::hostmodel
