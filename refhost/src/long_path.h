#pragma once

#include <string>

// Paths of any length: the host's 8-bit paths (the system's code page, as a
// module gets them) in the wide "\\?\" form, which the system takes whatever
// their length and without changing their names.
namespace mzb::refhost {

std::wstring WideFromSystemCodePage(const std::string& text);
std::string SystemCodePageFromWide(const std::wstring& wide);

// The path as the system expands it (GetFullPathNameW), in the code page.
std::string ExpandedPath(const std::string& path);

// "\\?\C:\..." or "\\?\UNC\server\share\..." of the expanded path; a device
// path ("\\.\...") and one already in that form as they are.
std::wstring VerbatimPath(const std::string& path);

}  // namespace mzb::refhost
