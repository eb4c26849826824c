/*
 * Remembers the host folder's entry names at construction and deletes all others on reset,
 * comparing names only, not contents.
 */
#include "refhost/src/world/work_folder.h"

#include "refhost/files/win32_files.h"
#include "refhost/src/world/work_files.h"

namespace mzb::refhost {

namespace {

constexpr const char* kDataFolder = "Data";

// Nothing when the folder cannot be listed: then there is nothing to remove.
std::set<std::string> EntryNames(const std::string& folder) {
    std::set<std::string> names;
    for (const files::FolderEntry& entry : files::List(folder).value) names.insert(entry.name);
    return names;
}

}  // namespace

// The listing reads the member, the parameter being moved from, so hostFolder_ must stay declared
// before original_.
WorkFolder::WorkFolder(std::string hostFolder)
    : hostFolder_(std::move(hostFolder)), original_(EntryNames(hostFolder_)) {
    // Not kept as original, so Reset deletes it with its contents.
    original_.erase(kDataFolder);
}

void WorkFolder::Reset() const {
    for (const std::string& name : EntryNames(hostFolder_)) {
        // Joined without a separator, so hostFolder_ must end in one.
        if (original_.count(name) == 0) DeleteTree(hostFolder_ + name, "remove " + name + " from the host folder");
    }
    if (const files::Error error = files::MakeFolder(hostFolder_ + kDataFolder)) {
        throw SystemError("create the Data folder", error);
    }
}

}  // namespace mzb::refhost
