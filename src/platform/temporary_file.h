#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace mzb::platform {

// A name for a temporary file in the folder of `target` (up to its last
// separator): "~", the number in eight hex digits, ".tmp". Short, so that it
// fits wherever the target's own name fits.
std::string TemporaryNameBeside(std::string_view target, std::string_view separators, std::uint32_t number);

// A number that another process choosing at the same time is unlikely to pick.
std::uint32_t TemporaryNumber();

struct TemporaryFile {
    FileHandle handle;  // open for writing
    std::string path;
};

// A new empty file for writing under a name of its own in the folder of
// `target`; never an existing file.
StatusOr<TemporaryFile> CreateFileBeside(FileSystem& files, const std::string& target);

}  // namespace mzb::platform
