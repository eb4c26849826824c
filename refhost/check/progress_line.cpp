/*
 * Shows the running check on standard error. On a console it rewrites one line after a carriage
 * return, and shownLength carries that line's length between calls so that Show and Clear can
 * blank it. Without a console it writes whole lines and shownLength stays 0, so Clear does
 * nothing.
 */
#include "refhost/check/progress_line.h"

#include <windows.h>

#include "refhost/files/wide_text.h"

namespace mzb::check::progress_line {

namespace {

constexpr int kSecondsBetweenLines = 10;

HANDLE Out() { return GetStdHandle(STD_ERROR_HANDLE); }

bool OnConsole() {
    DWORD mode = 0;
    return GetConsoleMode(Out(), &mode) != 0;
}

// What stands on the console now: its length in characters.
std::size_t shownLength = 0;

void WriteConsole(const std::wstring& text) {
    DWORD written = 0;
    WriteConsoleW(Out(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void Show(const std::string& utf8) {
    std::wstring text = refhost::files::Wide(utf8, refhost::files::Encoding::Utf8);
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (GetConsoleScreenBufferInfo(Out(), &screen) && screen.dwSize.X > 1) {
        // One column stays free, since a character in the last one can move the cursor on a row,
        // where \r no longer reaches the line.
        const std::size_t width = static_cast<std::size_t>(screen.dwSize.X) - 1;
        if (text.size() > width) text.resize(width);
    }
    const std::size_t length = text.size();
    // A shorter text needs blanks over the old one's end: 20 characters after 25 get 5.
    if (length < shownLength) text.append(shownLength - length, L' ');
    WriteConsole(L"\r" + text);
    shownLength = length;
}

void Line(const std::string& utf8) {
    const std::string bytes = utf8 + "\r\n";
    DWORD written = 0;
    WriteFile(Out(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

void Begin(const std::string& utf8) {
    if (OnConsole()) Show(utf8);
    else Line(utf8);
}

void Running(const std::string& utf8, int seconds) {
    if (OnConsole()) Show(utf8);
    else if (seconds > 0 && seconds % kSecondsBetweenLines == 0) Line(utf8);
}

void Clear() {
    if (shownLength == 0) return;
    WriteConsole(L"\r" + std::wstring(shownLength, L' ') + L"\r");
    shownLength = 0;
}

}  // namespace mzb::check::progress_line
