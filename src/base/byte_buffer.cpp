#include "base/byte_buffer.h"

#include <atomic>
#include <cstring>
#include <new>

namespace mzb::detail {

namespace {

// Every large block carries its true size before the bytes it lends, so
// that a kept block can serve a buffer smaller than itself.
constexpr std::size_t kHeader = 16;  // keeps the bytes as aligned as the block

std::size_t TrueSize(char* block) {
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    return size;
}

// Swapped atomically: a test program may read files on several threads.
std::atomic<char*> TheKept{nullptr};

// Released when the program ends or the module is unloaded.
struct Release {
    ~Release() { ::operator delete(TheKept.exchange(nullptr)); }
} TheRelease;

}  // namespace

char* TakeLargeBlock(std::size_t size) {
    char* block = TheKept.exchange(nullptr);
    if (block != nullptr && TrueSize(block) < size) {
        ::operator delete(block);
        block = nullptr;
    }
    if (block == nullptr) {
        if (size > static_cast<std::size_t>(-1) - kHeader) throw std::bad_alloc();
        block = static_cast<char*>(::operator new(size + kHeader));
        std::memcpy(block, &size, sizeof size);
    }
    return block + kHeader;
}

// The block let go last is kept, the one kept before it released.
void GiveBackLargeBlock(char* bytes, std::size_t /*size*/) noexcept {
    char* block = bytes - kHeader;
    if (TrueSize(block) <= kLargestKeptBlock) block = TheKept.exchange(block);
    ::operator delete(block);
}

}  // namespace mzb::detail
