#pragma once

#include <string>
#include <string_view>

// Between this tree's 8-bit texts and the wide texts the system takes and
// gives: paths and names are in the system's code page, as the module gets
// them; what a user types and reads is UTF-8.
namespace mzb::refhost::files {

enum class Encoding { SystemCodePage, Utf8 };

std::wstring Wide(std::string_view text, Encoding from = Encoding::SystemCodePage);
std::string Narrow(std::wstring_view wide, Encoding to = Encoding::SystemCodePage);

}  // namespace mzb::refhost::files
