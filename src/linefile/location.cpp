#include "linefile/location.h"

#include "platform/path_text.h"

namespace mzb::linefile {

namespace {

constexpr std::string_view kNameStem = "Data\\Merkzeilenbank";
constexpr std::string_view kExtension = ".txt";

// An absolute path has ":" and "\" as its second and third characters; the
// first is not looked at.
bool HasDrive(std::string_view path) { return path.size() >= 3 && path[1] == ':' && path[2] == '\\'; }

std::string InDataFolder(std::string_view hostFolder, std::string_view name) {
    std::string path;
    path.reserve(hostFolder.size() + kNameStem.size() + name.size() + kExtension.size());
    path.append(hostFolder).append(kNameStem).append(name).append(kExtension);
    return path;
}

}  // namespace

std::string HostFolder(std::string_view executablePath) {
    return std::string(platform::FolderOf(executablePath, "\\:"));
}

std::string LineFilePathFor(std::string_view pathText, std::int32_t instance, std::string_view hostFolder) {
    // The default name goes through the drive test as well: below a host
    // folder without a drive it is wrapped a second time.
    std::string path = pathText.empty() ? InDataFolder(hostFolder, std::to_string(instance)) : std::string(pathText);
    return HasDrive(path) ? path : InDataFolder(hostFolder, path);
}

}  // namespace mzb::linefile
