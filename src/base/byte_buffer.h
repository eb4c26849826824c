#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace mzb {

namespace detail {

// The blocks of a megabyte and more that hold whole files: the last one let
// go is kept for the next that fits in it, since fresh pages cost the system
// more than the read that fills them (under Wine ten times as much). One
// block at most, of at most kLargestKeptBlock bytes, released when the
// program ends or the module is unloaded.
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
constexpr std::size_t kLargestKeptBlock = std::size_t{64} << 20;
char* TakeLargeBlock(std::size_t size);
void GiveBackLargeBlock(char* block, std::size_t size) noexcept;

}  // namespace detail

// Leaves the elements a container adds uninitialised, so that a buffer can be
// sized for a read without first being filled with zeros; a buffer of bytes
// takes its large blocks from the one kept (detail::TakeLargeBlock).
template <typename T>
class UninitializedAllocator : public std::allocator<T> {
public:
    using value_type = T;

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

    T* allocate(std::size_t count) {
        if constexpr (std::is_same_v<T, char>) {
            if (count >= detail::kLargeBlock) return detail::TakeLargeBlock(count);
        }
        return std::allocator<T>::allocate(count);
    }
    void deallocate(T* block, std::size_t count) noexcept {
        if constexpr (std::is_same_v<T, char>) {
            if (count >= detail::kLargeBlock) return detail::GiveBackLargeBlock(block, count);
        }
        std::allocator<T>::deallocate(block, count);
    }
};

template <typename T, typename U>
bool operator==(const UninitializedAllocator<T>&, const UninitializedAllocator<U>&) noexcept {
    return true;
}
template <typename T, typename U>
bool operator!=(const UninitializedAllocator<T>&, const UninitializedAllocator<U>&) noexcept {
    return false;
}

// The bytes of a whole file.
using ByteBuffer = std::vector<char, UninitializedAllocator<char>>;

inline std::string_view View(const ByteBuffer& bytes) { return std::string_view(bytes.data(), bytes.size()); }

inline ByteBuffer BufferOf(std::string_view bytes) { return ByteBuffer(bytes.begin(), bytes.end()); }

inline void Append(ByteBuffer& buffer, std::string_view bytes) {
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
}

}  // namespace mzb
