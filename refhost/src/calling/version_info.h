#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace mzb::refhost {

// The file version of a VS_VERSIONINFO block ("1.0.0.0"), from its fixed
// part; nothing when the block is cut short or has no fixed part.
std::optional<std::string> FixedFileVersion(const std::uint8_t* block, std::size_t size);

// The file version of a module's version resource ("1.0.0.0"), loaded or
// mapped as a data file; nothing without one.
std::optional<std::string> ModuleFileVersion(void* handle);

// What load reports of a loaded module's version resource: "file version
// 1.0.0.0", or "no version resource".
std::string VersionReport(void* handle);

}  // namespace mzb::refhost
