#include "refhost/src/world/host_program.h"

#include <windows.h>

#include <cstring>

namespace mzb::refhost::host_program {

namespace {

// The patched import is called without any context of the host's, so the
// answer is process-wide, set once before the first load.
std::string& State() {
    static std::string path;
    return path;
}

// As the system answers: a buffer too small gets the path cut to its size
// less one and a zero, the size as the length and ERROR_INSUFFICIENT_BUFFER.
DWORD WINAPI AnswerGetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    const std::string& path = State();
    if (module != nullptr || path.empty()) return GetModuleFileNameA(module, buffer, size);
    if (size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path.size() >= size) {
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

}  // namespace

void Answer(std::string path) { State() = std::move(path); }

bool Answered() { return !State().empty(); }

const std::string& AnsweredPath() { return State(); }

const void* Replacement() { return reinterpret_cast<const void*>(&AnswerGetModuleFileNameA); }

}  // namespace mzb::refhost::host_program
