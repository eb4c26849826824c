#include "platform/temporary_file.h"

#include <random>

#include "platform/path_text.h"

namespace mzb::platform {

namespace {

constexpr std::uint32_t kCreateAttempts = 16;

}  // namespace

std::string TemporaryNameBeside(std::string_view target, std::string_view separators, std::uint32_t number) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string name(FolderOf(target, separators));
    name += '~';
    for (int shift = 28; shift >= 0; shift -= 4) name += kHexDigits[(number >> shift) & 0xF];
    name += ".tmp";
    return name;
}

std::uint32_t TemporaryNumber() {
    std::random_device source;
    return static_cast<std::uint32_t>(source());
}

StatusOr<TemporaryFile> CreateFileBeside(FileSystem& files, const std::string& target) {
    // Names in a row from a random start: one left behind by a crash is
    // stepped over.
    const std::uint32_t first = TemporaryNumber();
    Status failure;
    for (std::uint32_t attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::string path = TemporaryNameBeside(target, files.PathSeparators(), first + attempt);
        StatusOr<FileHandle> created = files.CreateNew(path);
        if (!created.Failed()) return TemporaryFile{created.Value(), std::move(path)};
        failure = created.GetStatus();
        if (failure.Kind() != FailureKind::AlreadyExists) break;
    }
    return failure;
}

}  // namespace mzb::platform
