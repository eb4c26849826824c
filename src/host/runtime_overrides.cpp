// Two pieces of the static C++ runtime replaced so that nothing in the DLL
// changes the x87 control word of a host thread.
#include <cstdlib>

// The runtime's thread-attach hook calls this to reinitialise the x87 unit of
// every thread the host starts while the DLL is loaded. The host's threads
// keep their own control word.
extern "C" void _fpreset(void) {}

// The default terminate handler demangles the exception's type name and so
// links the runtime's floating-point formatting, which switches the control
// word while it prints. The module never formats a real; a terminate can only
// come from a defect, and it ends the process the same way.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
