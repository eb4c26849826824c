#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The width of what the check prints: every line fits an 80-column console,
// broken at blanks; a path or a text shown as it is stays whole.
namespace mzb::check {

constexpr std::size_t kLineWidth = 79;

// The text (UTF-8) marked to be kept whole when its line is broken.
std::string Whole(std::string_view utf8);

// The characters of a UTF-8 text, without the marks of whole texts.
std::size_t Width(std::string_view utf8);

// The line as the lines it is printed as, its marks taken out: broken at
// blanks outside whole texts so that each fits kLineWidth where it can; a
// whole text that does not fit behind what stands on its line begins a line
// of its own, and stands alone there when it is wider than the line. The
// lines it continues on begin under the text after its first gap of two or
// more blanks ("expected:  value", a header's value), or else under its own
// indentation, two further in when it is indented; `continuation` gives
// that column instead.
std::vector<std::string> Wrapped(std::string_view line, std::size_t continuation = std::string_view::npos);

}  // namespace mzb::check
