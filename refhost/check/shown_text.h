#pragma once

#include <string>
#include <string_view>

#include "language.h"

// How the check shows texts of the module, of its files and of the system:
// 8-bit texts in the system's code page, printed as UTF-8.
namespace mzb::check {

// Between the language's quotation marks, as it is, but for control
// characters, which show by name ("<CR>", "<LF>", "<TAB>", "<0x01>"), so
// that a line end that differs shows.
std::string Quoted(std::string_view bytes, Language language);

// As it is, for paths and names (UTF-8).
std::string Plain(std::string_view bytes);

}  // namespace mzb::check
