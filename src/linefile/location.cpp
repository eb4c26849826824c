#include "linefile/location.h"

#include "platform/path_text.h"

namespace mzb::linefile {

namespace {

constexpr std::string_view kNameStem = "Data\\Merkzeilenbank";
constexpr std::string_view kExtension = ".txt";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A full path as Windows reads it: a drive, a colon and a separator ("D:\…",
// "D:/…"; the drive letter itself is not looked at), or two separators at
// the start (a share "\\server\share\…"). "D:Liste" is relative to the
// current folder of drive D: and takes the relative form like any name.
bool IsFullPath(std::string_view path) {
    if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return true;
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

std::string InDataFolder(std::string_view hostFolder, std::string_view name) {
    std::string path;
    path.reserve(hostFolder.size() + kNameStem.size() + name.size() + kExtension.size());
    path.append(hostFolder).append(kNameStem).append(name).append(kExtension);
    return path;
}

// Explorer's "Copy as path" puts quotes around the path. No Windows file
// name can hold a quote, so one pair around the whole text is never part
// of a name and is taken off; a quote anywhere else stays and fails as a
// name that cannot be.
std::string_view WithoutSurroundingQuotes(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

std::string HostFolder(std::string_view executablePath) {
    return std::string(platform::FolderOf(executablePath, "\\:"));
}

// The default name lies below the host folder already, on a drive or on a
// share, and is used as it is.
std::string LineFilePathFor(std::string_view givenText, std::int32_t instance, std::string_view hostFolder) {
    const std::string_view pathText = WithoutSurroundingQuotes(givenText);
    if (pathText.empty()) return InDataFolder(hostFolder, std::to_string(instance));
    return IsFullPath(pathText) ? std::string(pathText) : InDataFolder(hostFolder, pathText);
}

}  // namespace mzb::linefile
