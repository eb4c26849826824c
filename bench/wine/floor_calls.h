#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_buffer.h"

namespace mzb::bench {

// The floor of the module's file operations: the system calls alone. They
// are made here directly, not through the host's file layer that the
// bench's other file work uses (bench_files.h): the layer makes a long path
// and a result of every call and reads into a growing text, work beyond the
// module's own calls, and the floor is to be the least the module's work
// can cost. So they stay as plain as the module's system calls: an open,
// reads into a buffer sized once, a write, a flush, each straight to the
// system, on the path as given (the ANSI calls; dll_bench keeps the work
// folder a short path with a drive letter). Each throws std::runtime_error
// naming the call that failed.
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
