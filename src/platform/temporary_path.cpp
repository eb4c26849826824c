/*
 * Derives the path from the target alone, so that its writers contend for one file.
 */
#include "platform/path_text.h"

namespace mzb::platform {

std::string TemporaryPathFor(std::string_view target) {
    std::string path(WindowsFolderOf(target));
    path += '~';
    path += PlainFileName(target);
    path += ".tmp";
    return path;
}

}  // namespace mzb::platform
