/* A call into an entry point with the register contract and nothing else:
   what a host's own compiled call costs. No exception record, no sentinel
   values and no x87 handling: the caller's control word stays in force, and
   an exception raised by the callee passes to the caller's handlers.

   void BenchRegisterCall(const RegisterCall* call)   (cdecl)

   RegisterCall: target, EAX, EDX, ECX, one stack word (see register_call.h). */

        .intel_syntax noprefix
        .text

        .globl  _BenchRegisterCall
        .def    _BenchRegisterCall; .scl 2; .type 32; .endef
_BenchRegisterCall:
        push    ebx                     /* kept by the callee; holds the call */
        mov     ebx, [esp+8]
        push    dword ptr [ebx+16]      /* the stack argument, removed by the callee */
        mov     eax, [ebx+4]
        mov     edx, [ebx+8]
        mov     ecx, [ebx+12]
        call    dword ptr [ebx]
        pop     ebx
        ret
