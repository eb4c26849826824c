/* An entry point with the module's register contract that does nothing:
   three register arguments, one stack argument that it removes itself.
   Called through the stub, it shows what the calling contract alone costs.

   void BenchEmptyEntry(EAX, EDX, ECX, one stack word) */

        .intel_syntax noprefix
        .text

        .globl  _BenchEmptyEntry
        .def    _BenchEmptyEntry; .scl 2; .type 32; .endef
_BenchEmptyEntry:
        ret     4
