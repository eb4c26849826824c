// The path rule on any texts and instance numbers: the host folder is a
// prefix of the executable's path up to a separator, and the line file's path
// is, once a pair of quotes around the whole text is taken off, the path text
// itself when it is a full path (a drive, a colon and either separator, or
// two separators at the start), else the text wrapped into the folder "Data"
// below the host folder; no text, the instance's own name wrapped there
// once, also below a host folder on a share.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "linefile/location.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsFullPath(const std::string& path) {
    if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return true;
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

std::string Wrapped(const std::string& hostFolder, const std::string& name) {
    return hostFolder + "Data\\Merkzeilenbank" + name + ".txt";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto instance = input.ConsumeIntegral<std::int32_t>();
    const std::string executable = input.ConsumeRandomLengthString(300);
    const std::string given = input.ConsumeRemainingBytesAsString();
    const bool quoted = given.size() >= 2 && given.front() == '"' && given.back() == '"';
    const std::string pathText = quoted ? given.substr(1, given.size() - 2) : given;

    const std::string hostFolder = mzb::linefile::HostFolder(executable);
    Require(executable.compare(0, hostFolder.size(), hostFolder) == 0);
    Require(hostFolder.empty() || hostFolder.back() == '\\' || hostFolder.back() == ':');
    Require(executable.find_first_of("\\:", hostFolder.size()) == std::string::npos);

    const std::string path = mzb::linefile::LineFilePathFor(given, instance, hostFolder);
    if (pathText.empty()) {
        Require(path == Wrapped(hostFolder, std::to_string(instance)));
    } else {
        Require(path == (IsFullPath(pathText) ? pathText : Wrapped(hostFolder, pathText)));
    }
    return 0;
}
