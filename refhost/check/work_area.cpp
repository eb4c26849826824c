#include "refhost/check/work_area.h"

#include <windows.h>

#include <cstdio>
#include <utility>

#include "refhost/files/win32_files.h"

namespace mzb::check {

namespace files = refhost::files;

std::optional<WorkArea> WorkArea::Make(const std::string& parent, unsigned long& error) {
    // A number of this process first; the next ones when that name is taken.
    // Four digits, so that the folder leaves room for the check's paths.
    unsigned long number = (GetCurrentProcessId() * 31) ^ GetTickCount();
    for (int attempt = 0; attempt < 64; ++attempt, ++number) {
        char name[48];
        std::snprintf(name, sizeof name, "Merkzeilenbank_t-check-%04lx", number & 0xFFFFul);
        const std::string folder = files::AsFolder(parent) + name;
        error = files::MakeFolder(folder);
        if (error == 0) return WorkArea(files::AsFolder(folder));
        if (error != ERROR_ALREADY_EXISTS) return std::nullopt;
    }
    return std::nullopt;
}

// The source is left empty, so its destructor does not remove the folder.
WorkArea::WorkArea(WorkArea&& other) noexcept : folder_(std::exchange(other.folder_, std::string())) {}

WorkArea::~WorkArea() { Remove(); }

unsigned long WorkArea::Remove() {
    if (folder_.empty()) return 0;
    const unsigned long error = files::RemoveTree(folder_);
    // Kept on failure, so that a later call or the destructor tries again.
    if (error == 0) folder_.clear();
    return error;
}

}  // namespace mzb::check
