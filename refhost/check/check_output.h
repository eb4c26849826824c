#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mzb::check {

// Prints a line (UTF-8) at once, broken to the check's width (line_width.h):
// to a console as the characters it is, to a file or a pipe as UTF-8 with
// CR LF. `continuation`: where its further lines begin, as Wrapped takes it.
void PrintLine(const std::string& line, std::size_t continuation = std::string::npos);

// Whether the check runs alone on a console of its own that it reads from,
// as after a double-click, whose window closes with it.
bool OnItsOwnConsole();

// What the check prints, kept for its report file.
class CheckOutput {
public:
    void Line(const std::string& line, std::size_t continuation = std::string::npos);
    // UTF-8 with a byte order mark and CR LF, as Notepad shows it; the
    // system's error code, 0 when written.
    unsigned long Save(const std::string& path) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace mzb::check
