#pragma once

#include <cstdint>
#include <string>

namespace mzb::bench {

// The x87 control word of the host's thread, in force for the module's calls
// and the bench's own code: invalid operation, zero divide and overflow
// unmasked, 64-bit precision, round to nearest.
constexpr std::uint16_t kHostControlWord = 0x1332;

// Title and entries of every line file are 40 bytes, so that a window shows
// five 40-byte texts.
constexpr std::size_t kTextLength = 40;
inline std::string TitleText() { return std::string(kTextLength, 'T'); }
inline std::string EntryText() { return std::string(kTextLength, 'e'); }

// The bench's own file work, outside every timing, through the host's file
// layer (files/win32_files.h); each throws std::runtime_error when the
// system refuses it.
//
// A fresh folder `name` in the work folder (emptied when it exists), and the
// absolute path of a line file in it.
std::string FreshFolder(const std::string& work, const std::string& name);
void RemoveFolder(const std::string& folder);
inline std::string LineFileIn(const std::string& folder) { return folder + "\\Merkzeilenbank1.txt"; }

// Writes a line file: the title line and `entries` copies of `entry`, each
// with CR LF, piece by piece, so that making a large file leaves no large
// buffer behind (the peak of the process's memory only ever grows).
void WriteLineFile(const std::string& path, const std::string& title, const std::string& entry, int entries);
std::uint64_t FileSize(const std::string& path);

}  // namespace mzb::bench
