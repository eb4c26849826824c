#pragma once

#include <cstdint>
#include <string>

// Whether a file is what a 32-bit host program can load as a component,
// read from its headers before anything of it runs.
namespace mzb::check {

enum class ModuleFileKind {
    Dll,           // a DLL for 32-bit x86
    Unreadable,    // the system refused the read (`error`)
    Empty,         // 0 bytes
    NoImage,       // no Windows program file: no "MZ" and "PE" headers
    OtherMachine,  // a program file for another processor (`machine`)
    Program,       // a program file for 32-bit x86 that is not a DLL
};

struct ModuleFile {
    ModuleFileKind kind = ModuleFileKind::Dll;
    unsigned long error = 0;
    std::uint16_t machine = 0;
};

ModuleFile InspectModuleFile(const std::string& path);

// The headers' judgement alone, for the bytes a file begins with.
ModuleFile InspectModuleBytes(const std::string& start);

// "x64", "ARM64", ... for a PE machine value; its number in hex otherwise.
std::string MachineName(std::uint16_t machine);

}  // namespace mzb::check
