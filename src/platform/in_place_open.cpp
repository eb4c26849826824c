// In a file of its own, as the hold's name is (temporary_path.cpp).
#include "platform/in_place_file.h"

namespace mzb::platform {

StatusOr<InPlaceFile> InPlaceFile::Open(System& files, const std::string& path, WaitBudget& budget) {
    const StatusOr<FileHandle> opened = Retrying(budget, [&] { return files.OpenInPlace(path); });
    if (opened.Failed()) return opened.GetStatus();
    return InPlaceFile(files, opened.Value());
}

}  // namespace mzb::platform
