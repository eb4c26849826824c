/*
 * Remembers the names in the host folder at construction; Reset then deletes entries not among
 * them. Only names are compared, so changes inside an original entry stay.
 */
#include "work_folder.h"

#include <windows.h>

#include "work_files.h"

namespace mzb::refhost {

namespace {

constexpr const char* kDataFolder = "Data";

// The folder must end in its separator, since only the asterisk is added.
std::set<std::string> EntryNames(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.insert(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

}  // namespace

WorkFolder::WorkFolder(std::string hostFolder)
    : hostFolder_(std::move(hostFolder)), original_(EntryNames(hostFolder_)) {
    // Leaving Data out makes Reset delete it with the rest, so that it can be created empty.
    original_.erase(kDataFolder);
}

void WorkFolder::Reset() const {
    for (const std::string& name : EntryNames(hostFolder_)) {
        if (original_.count(name) == 0) DeleteTree(hostFolder_ + name, "remove " + name + " from the host folder");
    }
    if (!CreateDirectoryA((hostFolder_ + kDataFolder).c_str(), nullptr)) {
        throw SystemError("create the Data folder", GetLastError());
    }
}

}  // namespace mzb::refhost
