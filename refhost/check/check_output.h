#pragma once

#include <string>
#include <vector>

namespace mzb::check {

// Prints a line (UTF-8) at once: to a console as the characters it is, to a
// file or a pipe as UTF-8 with CR LF.
void PrintLine(const std::string& line);

// What the check prints, kept for its report file.
class CheckOutput {
public:
    void Line(const std::string& line);
    // UTF-8 with a byte order mark and CR LF, as Notepad shows it; the
    // system's error code, 0 when written.
    unsigned long Save(const std::string& path) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace mzb::check
