#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_buffer.h"

namespace mzb::bench {

// Writes a line file: the title line and `entries` copies of `entry`, each
// with CR LF, in chunks so that making a large file leaves no large buffer.
void WriteLineFile(const std::string& path, const std::string& title, const std::string& entry, int entries);

std::uint64_t FileSize(const std::string& path);

// The floor of the module's file operations, the Win32 calls alone.
//
// The whole file into `bytes` (sized without zero-filling, as the module's
// reads are), opened as the module opens it for reading.
void ReadWholeFile(const std::string& path, ByteBuffer& bytes);
// Puts `bytes` in place of the file: a new file beside it, written, flushed
// to the disk when `flush` is set, closed and moved over the file.
void ReplaceWholeFile(const std::string& path, std::string_view bytes, bool flush);

}  // namespace mzb::bench
