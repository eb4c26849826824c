// The C++ runtime's per-thread exception records, replaced by one record of
// the module, and its emergency exception pool given back at unload, so that
// a host that loads and unloads the module again and again keeps nothing of
// it. The runtime's own records are emulated thread-locals: each load would
// take a TLS slot and a little heap that no unload frees.
//
// One record serves every thread: the host enters the module from one thread
// at a time (nothing else in it is shared between threads either), and every
// exception is caught before the call that threw it returns.
#include <cxxabi.h>

namespace __cxxabiv1 {

// The runtime's layout of the record (unwind-cxx.h), on this target.
struct __cxa_exception;
struct __cxa_eh_globals {
    __cxa_exception* caughtExceptions;
    unsigned int uncaughtExceptions;
};

namespace {
__cxa_eh_globals ModuleRecord{};
}  // namespace

extern "C" __cxa_eh_globals* __cxa_get_globals() noexcept { return &ModuleRecord; }
extern "C" __cxa_eh_globals* __cxa_get_globals_fast() noexcept { return &ModuleRecord; }

}  // namespace __cxxabiv1

namespace __gnu_cxx {
// Frees the runtime's emergency pool for exceptions thrown when the heap is full.
void __freeres();
}  // namespace __gnu_cxx

namespace {

// Destroyed when the module is unloaded, after the last call into it.
struct EmergencyPoolRelease {
    ~EmergencyPoolRelease() { __gnu_cxx::__freeres(); }
} Release;

}  // namespace
