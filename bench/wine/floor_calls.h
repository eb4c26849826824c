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
// The floors of an add and a remove in place: `bytes` written behind the
// file's end, or the file cut to `length` bytes; each flushed to the disk.
void AppendToFile(const std::string& path, std::string_view bytes);
void CutFile(const std::string& path, std::uint64_t length);
// The hold every change of the module takes, in the same Win32 calls: the
// file's final path asked, a named mutex taken, and a new file beside it
// made and, when let go, removed. Neither is what the floor of an operation
// needs; timed with it, they show what the hold costs.
class PlainHold {
public:
    explicit PlainHold(const std::string& path);
    ~PlainHold();
    PlainHold(const PlainHold&) = delete;
    PlainHold& operator=(const PlainHold&) = delete;

private:
    void* turn_;
    void* temporary_;
};

// The floor of an archive: a new file of `bytes`, flushed; and the file cut
// to `length` bytes with `tail` behind them, flushed.
void WriteNewFile(const std::string& path, std::string_view bytes);
void CutFileAndAppend(const std::string& path, std::uint64_t length, std::string_view tail);

}  // namespace mzb::bench
