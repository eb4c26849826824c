// A module without any runtime that records the x87 control word a new
// thread has while the loader runs the thread-attach code of the modules.
// Loaded after the module under test, it runs after that module's code, so it
// sees what that code left: Wine restores a new thread's initial x87 state
// before the thread's own routine starts, which would hide it there.
#include <windows.h>

extern "C" {

__declspec(dllexport) volatile unsigned short ObservedControlWord = 0;
__declspec(dllexport) volatile unsigned long ObservedThreadAttaches = 0;

BOOL WINAPI ObserverEntry(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_THREAD_ATTACH) {
        unsigned short word = 0;
        __asm__ volatile("fnstcw %0" : "=m"(word));
        ObservedControlWord = word;
        ObservedThreadAttaches = ObservedThreadAttaches + 1;
    }
    return TRUE;
}

}  // extern "C"
