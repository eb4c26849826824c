/*
 * Writes the check's lines to standard output and keeps them for the report. PrintLine and
 * CheckOutput::Line both wrap first and print through PrintWrapped; only the latter also stores
 * the wrapped lines, so Save writes them with the same breaks as on the screen.
 */
#include "refhost/check/check_output.h"

#include <windows.h>

#include "refhost/check/line_width.h"
#include "refhost/check/progress_line.h"
#include "refhost/files/wide_text.h"
#include "refhost/files/win32_files.h"

namespace mzb::check {

namespace files = refhost::files;

namespace {

void PrintWrapped(const std::vector<std::string>& lines) {
    progress_line::Clear();
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    // The call fails for a file or a pipe, which tells them from a console; the mode itself is not
    // used.
    const bool console = GetConsoleMode(out, &mode) != 0;
    for (const std::string& line : lines) {
        if (console) {
            const std::wstring wide = files::Wide(line, files::Encoding::Utf8) + L"\r\n";
            WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        } else {
            const std::string bytes = line + "\r\n";
            WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        }
    }
}

}  // namespace

bool OnItsOwnConsole() {
    // Two slots are enough, since only a count of exactly 1 matters: a shell that started the
    // program would be counted too.
    DWORD processes[2];
    DWORD mode = 0;
    return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode);
}

void PrintLine(const std::string& line, std::size_t continuation) { PrintWrapped(Wrapped(line, continuation)); }

void CheckOutput::Line(const std::string& line, std::size_t continuation) {
    const std::vector<std::string> lines = Wrapped(line, continuation);
    PrintWrapped(lines);
    lines_.insert(lines_.end(), lines.begin(), lines.end());
}

unsigned long CheckOutput::Save(const std::string& path) const {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string& line : lines_) bytes += line + "\r\n";
    return files::Write(path, bytes);
}

}  // namespace mzb::check
