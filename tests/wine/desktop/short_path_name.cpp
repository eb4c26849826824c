// Prints the 8.3 short form of an existing path, as the system gives it, so
// that a desktop test can name a line file by it.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: short_path_name PATH\n", stderr);
        return 2;
    }
    std::string shortPath(MAX_PATH, '\0');
    const DWORD length = GetShortPathNameA(argv[1], shortPath.data(), static_cast<DWORD>(shortPath.size()));
    if (length == 0 || length >= shortPath.size()) {
        std::fprintf(stderr, "no short name for %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    shortPath.resize(length);
    std::puts(shortPath.c_str());
    return 0;
}
