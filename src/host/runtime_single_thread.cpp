// The C++ runtime in the DLL runs single-threaded. The host enters the module
// from one thread at a time (nothing in the module is shared between threads
// either), so the runtime needs no locks, and without them it creates nothing
// that an unload would have to give back: its locks (of the unwinder's frame
// registry, the emergency exception pool, static initialisation) are
// semaphores that it never closes, one set per load.
#include <windows.h>

// The runtime's switch for its locks (gthr-win32: __gthread_active_p).
extern "C" {
int _CRT_MT = 0;
}

// The start-up code's hook for thread-local storage, which would set the
// switch again on every thread attach. The module has no thread-local data,
// so the DLL has no TLS directory and no TLS callbacks.
extern "C" {
extern const PIMAGE_TLS_CALLBACK __dyn_tls_init_callback = nullptr;
}
