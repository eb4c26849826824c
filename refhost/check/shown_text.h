#pragma once

#include <string>
#include <string_view>

#include "refhost/check/language.h"

// How the check shows texts of the module, of its files and of the system:
// 8-bit texts in the system's code page, printed as UTF-8, and the system's
// texts of its error codes.
namespace mzb::check {

// Between the language's quotation marks, as it is, but for control
// characters, which show by name ("<CR>", "<LF>", "<TAB>", "<0x01>"), so
// that a line end that differs shows; kept whole when its line is broken.
std::string Quoted(std::string_view bytes, Language language);

// As it is, for names and texts (UTF-8).
std::string Plain(std::string_view bytes);

// A path as it is, kept whole when its line is broken (UTF-8).
std::string PathText(std::string_view bytes);
// The same for a path that is UTF-8 already.
std::string PathTextOfUtf8(std::string_view utf8);

// The system's text for an error code in the language, or in the system's
// own when it has none in that language; without trailing blanks and
// periods. A place the text leaves for what it is about ("%1") is the
// subject, or "the file" without one.
std::string SystemErrorText(unsigned long code, Language language, const std::string& subject = {});

}  // namespace mzb::check
