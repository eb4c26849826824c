#include "check_output.h"

#include <windows.h>

#include "files/wide_text.h"
#include "files/win32_files.h"
#include "progress_line.h"

namespace mzb::check {

namespace files = refhost::files;

void PrintLine(const std::string& line) {
    progress_line::Clear();
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(out, &mode)) {
        const std::wstring wide = files::Wide(line, files::Encoding::Utf8) + L"\r\n";
        WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const std::string bytes = line + "\r\n";
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void CheckOutput::Line(const std::string& line) {
    PrintLine(line);
    lines_.push_back(line);
}

unsigned long CheckOutput::Save(const std::string& path) const {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string& line : lines_) bytes += line + "\r\n";
    return files::Write(path, bytes);
}

}  // namespace mzb::check
