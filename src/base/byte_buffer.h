#pragma once

#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace mzb {

// Leaves the elements a container adds uninitialised, so that a buffer can be
// sized for a read without first being filled with zeros.
template <typename T>
class UninitializedAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };

    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

// The bytes of a whole file.
using ByteBuffer = std::vector<char, UninitializedAllocator<char>>;

inline std::string_view View(const ByteBuffer& bytes) { return std::string_view(bytes.data(), bytes.size()); }

inline ByteBuffer BufferOf(std::string_view bytes) { return ByteBuffer(bytes.begin(), bytes.end()); }

inline void Append(ByteBuffer& buffer, std::string_view bytes) {
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
}

}  // namespace mzb
