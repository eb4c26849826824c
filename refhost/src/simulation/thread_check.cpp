/*
 * Reads the x87 control word of a new thread in two places: in the thread's own routine and in the
 * observer DLL's thread-attach code. The observer is loaded before StartThread, because a DLL is
 * told only of threads that start after its load.
 */
#include "refhost/src/simulation/thread_check.h"

#include <windows.h>

#include "refhost/src/calling/x87.h"

namespace mzb::refhost {

namespace {

constexpr const char* kObserverModule = "refhost_observer.dll";

DWORD WINAPI ReadControlWord(LPVOID result) {
    *static_cast<std::uint16_t*>(result) = x87::ControlWord();
    return 0;
}

std::uint16_t StartThread() {
    std::uint16_t word = 0;
    HANDLE thread = CreateThread(nullptr, 0, ReadControlWord, &word, 0, nullptr);
    if (thread == nullptr) return 0;
    // The thread writes into this function's local variable, so the function must not return
    // earlier.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return word;
}

}  // namespace

NewThreadControlWord ObserveNewThread(const std::string& hostFolder) {
    NewThreadControlWord result;
    HMODULE observer = LoadLibraryA((hostFolder + kObserverModule).c_str());
    result.inRoutine = StartThread();
    if (observer == nullptr) return result;
    const auto* word = reinterpret_cast<volatile unsigned short*>(GetProcAddress(observer, "ObservedControlWord"));
    const auto* attaches =
        reinterpret_cast<volatile unsigned long*>(GetProcAddress(observer, "ObservedThreadAttaches"));
    // Copied out before FreeLibrary, as both pointers lead into the DLL.
    if (word != nullptr && attaches != nullptr && *attaches > 0) result.afterAttach = *word;
    FreeLibrary(observer);
    return result;
}

}  // namespace mzb::refhost
