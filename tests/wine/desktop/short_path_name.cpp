// Prints the 8.3 short form of an existing path, as the system gives it, so
// that a desktop test can name a line file by it. The path is read as the
// wide command line has it, since a folder whose name the code page cannot
// hold is reached by its short name alone.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fputs("usage: short_path_name PATH\n", stderr);
        return 2;
    }
    std::wstring shortPath(MAX_PATH, L'\0');
    const DWORD length = GetShortPathNameW(arguments[1], shortPath.data(), static_cast<DWORD>(shortPath.size()));
    if (length == 0 || length >= shortPath.size()) {
        std::fprintf(stderr, "no short name (error %lu)\n", GetLastError());
        return 1;
    }
    shortPath.resize(length);
    std::string narrow(shortPath.size() * 2 + 1, '\0');
    BOOL lossy = FALSE;
    const int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, shortPath.c_str(), -1, narrow.data(),
                                            static_cast<int>(narrow.size()), nullptr, &lossy);
    if (written <= 0 || lossy) {
        std::fputs("the short name has characters the code page lacks\n", stderr);
        return 1;
    }
    narrow.resize(static_cast<std::size_t>(written - 1));
    std::puts(narrow.c_str());
    return 0;
}
