#pragma once

#include <string_view>

namespace mzb::platform {

// The folder part of a path: everything up to and including its last
// separator; empty when it has none.
inline std::string_view FolderOf(std::string_view path, std::string_view separators) {
    const std::size_t last = path.find_last_of(separators);
    return last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
}

}  // namespace mzb::platform
