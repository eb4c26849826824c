#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mzb::platform {

// The folder part of a path: everything up to and including its last
// separator; empty when it has none.
std::string_view FolderOf(std::string_view path, std::string_view separators);

// A name for a temporary file in the folder of `target`: "~", the number in
// eight hex digits, ".tmp". Short, so that it fits wherever the target's
// own name fits.
std::string TemporaryNameBeside(std::string_view target, std::string_view separators, std::uint32_t number);

// A number that another process choosing at the same time is unlikely to pick.
std::uint32_t TemporaryNumber();

}  // namespace mzb::platform
