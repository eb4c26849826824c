#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "base/byte_buffer.h"
#include "platform/system.h"

namespace mzb::platform {

// The outcome of one system read: the bytes it gave, 0 at the end.
struct ReadChunk {
    Status status;
    std::size_t got = 0;
};

// Room behind a file's content, so that a line added to it does not move the
// buffer.
constexpr std::size_t kSpareCapacity = 4096;
constexpr std::size_t kReadChunk = 64 * 1024;

// Reads a whole open file of `expectedSize` bytes through `readSome(data,
// room)`; a file that grows or shrinks meanwhile is read as far as it then
// goes. One byte more than expected is asked for, so that the end shows
// without growing the buffer. The bytes are emptied when a read fails.
template <typename ReadSome>
Status ReadToEnd(std::uint64_t expectedSize, ByteBuffer& bytes, ReadSome readSome) {
    if (expectedSize >= bytes.max_size() - kSpareCapacity) throw std::bad_alloc();
    const auto size = static_cast<std::size_t>(expectedSize);
    bytes.reserve(size + kSpareCapacity);
    bytes.resize(size + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(filled + kReadChunk);
        const ReadChunk chunk = readSome(bytes.data() + filled, bytes.size() - filled);
        if (chunk.status.Failed()) {
            bytes.clear();
            return chunk.status;
        }
        if (chunk.got == 0) break;
        filled += chunk.got;
    }
    bytes.resize(filled);
    return Status();
}

}  // namespace mzb::platform
