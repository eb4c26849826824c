#include "platform/path_text.h"

namespace mzb::platform {

namespace {

constexpr std::string_view kMark = "~";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kKeyDigits = 8;

}  // namespace

std::string TemporaryPathFor(std::string_view target) {
    const std::string name = PlainFileName(target);
    std::string path(WindowsFolderOf(target));
    path += kMark;
    if (NameLength(name) + kMark.size() + kSuffix.size() <= kLongestName) {
        path += name;
    } else {
        const std::size_t room = kLongestName - 2 * kMark.size() - kKeyDigits - kSuffix.size();
        path += CutName(name, room);
        path += kMark;
        path += HoldKeyOf(target).substr(0, kKeyDigits);
    }
    path += kSuffix;
    return path;
}

}  // namespace mzb::platform
