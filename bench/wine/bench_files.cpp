/*
 * Creates and removes the folders the bench works in.
 */
#include "bench_files.h"

#include <filesystem>

namespace mzb::bench {

std::string FreshFolder(const std::string& work, const std::string& name) {
    const std::string folder = work + "\\" + name;
    // remove_all accepts a folder that does not exist, so a first run needs no check.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void RemoveFolder(const std::string& folder) { std::filesystem::remove_all(folder); }

}  // namespace mzb::bench
