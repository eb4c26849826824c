/*
 * Reads three figures of the running process, each by asking the system at the moment of the call,
 * so that two readings can be compared. A call that fails throws std::runtime_error, so a returned
 * number is a real reading.
 */
#include "process_state.h"

#include <windows.h>
#include <psapi.h>

#include <stdexcept>
#include <string>

namespace mzb::loadcycles {

std::uint64_t WorkingSetBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        throw std::runtime_error("GetProcessMemoryInfo failed (error " + std::to_string(GetLastError()) + ")");
    }
    return counters.WorkingSetSize;
}

unsigned long FirstFreeTlsSlot() {
    const DWORD slot = TlsAlloc();
    if (slot == TLS_OUT_OF_INDEXES) throw std::runtime_error("no thread-local storage slot left");
    // Freed at once, so that probing leaves the slot as it was found.
    TlsFree(slot);
    return slot;
}

unsigned long NextHandleValue() {
    const HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (event == nullptr) throw std::runtime_error("CreateEvent failed (error " + std::to_string(GetLastError()) + ")");
    CloseHandle(event);
    // Only the number is kept; the handle is already closed.
    return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(event));
}

}  // namespace mzb::loadcycles
