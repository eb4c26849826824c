/*
 * Judges from a file's headers, without loading it, whether it is a DLL for 32-bit x86.
 * InspectModuleFile reads at most the first 4096 bytes and hands what it got to
 * InspectModuleBytes, which follows the offset in the DOS header to the PE header and reads the
 * machine and the DLL flag there. A failed open or read ends earlier, with the system's error
 * code.
 */
#include "refhost/check/module_file.h"

#include <windows.h>

#include <cstring>

#include "refhost/files/win32_files.h"
#include "refhost/src/reporting/hex_text.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

// Enough for the DOS header, a stub and the file header of any image a
// linker writes.
constexpr DWORD kHeadBytes = 4096;

// Little-endian. The bytes go through unsigned char so that values from 0x80 up are not
// sign-extended: 4C 01 gives 0x4C | 0x01 << 8 = 0x014C. The caller sees to it that at + 1 lies
// within the string.
std::uint16_t Word(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                  << 8);
}

std::uint32_t Dword(const std::string& bytes, std::size_t at) {
    return Word(bytes, at) | static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16;
}

}  // namespace

ModuleFile InspectModuleBytes(const std::string& start) {
    constexpr std::size_t kNewHeaderAt = 0x3C;
    constexpr std::size_t kFileHeaderBytes = 4 + 20;  // "PE\0\0" and IMAGE_FILE_HEADER
    if (start.empty()) return {ModuleFileKind::Empty};
    if (start.size() < kNewHeaderAt + 4 || start.compare(0, 2, "MZ") != 0) return {ModuleFileKind::NoImage};
    const std::uint32_t header = Dword(start, kNewHeaderAt);
    // The first test keeps the unsigned subtraction from wrapping, the second keeps the reads
    // below within the bytes: a header at 4080 of 4096 leaves 16, fewer than the 24 needed.
    if (header > start.size() || start.size() - header < kFileHeaderBytes ||
        start.compare(header, 4, std::string("PE\0\0", 4)) != 0) {
        return {ModuleFileKind::NoImage};
    }
    const std::uint16_t machine = Word(start, header + 4);
    const std::uint16_t characteristics = Word(start, header + 4 + 18);
    // Asked before the DLL flag, so a file for another processor is OtherMachine whether or not it
    // is a DLL.
    if (machine != IMAGE_FILE_MACHINE_I386) return {ModuleFileKind::OtherMachine, 0, machine};
    if ((characteristics & IMAGE_FILE_DLL) == 0) return {ModuleFileKind::Program, 0, machine};
    return {ModuleFileKind::Dll, 0, machine};
}

ModuleFile InspectModuleFile(const std::string& path) {
    HANDLE file = CreateFileW(files::LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {ModuleFileKind::Unreadable, GetLastError()};
    std::string start(kHeadBytes, '\0');
    DWORD got = 0;
    const bool read = ReadFile(file, start.data(), kHeadBytes, &got, nullptr);
    // Fetched before CloseHandle, which may change the last error.
    const DWORD error = read ? 0 : GetLastError();
    CloseHandle(file);
    if (!read) return {ModuleFileKind::Unreadable, error};
    // Cuts off the zero padding of a short file; without this a file of 0 bytes would come out as
    // NoImage instead of Empty.
    start.resize(got);
    return InspectModuleBytes(start);
}

std::string MachineName(std::uint16_t machine) {
    switch (machine) {
    case 0x8664: return "x64";
    case 0xAA64: return "ARM64";
    case 0x01C4: return "ARM";
    case 0x0200: return "Itanium";
    default: return refhost::Hex16(machine);
    }
}

}  // namespace mzb::check
