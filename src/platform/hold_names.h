#pragma once

#include <string>

#include "platform/status.h"
#include "platform/system.h"

namespace mzb::platform {

// The names of one file's hold, which follow from the file alone (never from
// the spelling of its path, the code page or the route to its folder), so
// that every process that changes the file takes the same hold.
struct HoldNames {
    // Beside the file, in its folder: the file a new content is written to
    // before it takes the file's place (TemporaryNameFor).
    std::string temporaryPath;
    // The key of the file's turn (TurnKeyOf).
    std::string turnKey;
};

// The names of the hold of the file at its canonical path; fails as the
// system fails for a path it refuses.
StatusOr<HoldNames> HoldNamesOf(System& files, const std::string& canonicalPath);

// "~", the file's own name, ".tmp": a person sees which file it belongs to.
// Where that passes the longest name, the name is cut short and "~" and the
// first eight digits of the key of its folded name stand before ".tmp", so
// that the name fits and stays the file's own. Lengths count UTF-16 units,
// as the file system does, so that hosts of every code page make one name.
std::u16string TemporaryNameFor(const HoldName& file);

// The key of a file's turn: its folder and its name, folded.
std::string TurnKeyOf(const HoldName& file);

// Sixteen hex digits of a hash of the units.
std::string KeyOf(std::u16string_view units);

}  // namespace mzb::platform
