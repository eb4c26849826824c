/* The reference host's call into a module entry point, independent of the
   compiler's idea of the calling contract.

   void RefhostCallEntry(CallFrame* frame)   (cdecl)

   It loads EAX, EDX, ECX and the sentinel values of EBX, ESI, EDI and EBP
   from the frame, pushes the stack arguments so that ESP at the call has the
   wanted remainder modulo 16, sets the frame's x87 control word and enters
   the target. An exception registration record around the call catches any
   structured exception; its handler unwinds the frames above it and resumes
   here. After the call every register, ESP, EFLAGS and the x87 environment
   are stored into the frame for the host to check.

   Nothing the callee leaves in the registers or on the stack is trusted: the
   frame is found again through the exception chain (fs:[0]), whose head is
   the stub's own record when the callee behaved. */

#include "refhost/src/calling/call_frame_layout.h"

        .intel_syntax noprefix
        .text

        .globl  _RefhostCallEntry
        .def    _RefhostCallEntry; .scl 2; .type 32; .endef
_RefhostCallEntry:
        push    ebp                     /* the C caller's callee-saved registers */
        push    ebx
        push    esi
        push    edi
        mov     eax, [esp+20]           /* frame */

        /* Exception registration record: next, handler, cookie, frame. */
        push    eax
        push    STUB_RECORD_COOKIE
        push    offset _RefhostStubHandler
        push    dword ptr fs:[0]
        mov     dword ptr fs:[0], esp
        mov     [eax+CF_RECORD], esp

        /* ESP at the call: 16-aligned below the record plus the wanted offset.
           Before the arguments are pushed it is 4 bytes higher per argument,
           and that is where a callee that removes its own arguments leaves it. */
        mov     ecx, esp
        sub     ecx, 64
        and     ecx, -16
        add     ecx, [eax+CF_ESP_AT_CALL]
        mov     edx, [eax+CF_STACK_ARG_COUNT]
        lea     ecx, [ecx+edx*4]
        mov     [eax+CF_EXPECTED_ESP], ecx
        mov     esp, ecx
        test    edx, edx
        jz      .Largs_pushed
.Lpush_arg:
        push    dword ptr [eax+CF_STACK_ARGS+edx*4-4]
        dec     edx
        jnz     .Lpush_arg
.Largs_pushed:

        /* A call made of push and ret, so that every register can carry an
           argument or a sentinel: the target's ret comes back to .Lreturned. */
        push    offset .Lreturned
        push    dword ptr [eax+CF_TARGET]
        mov     ecx, [eax+CF_ECX]
        mov     edx, [eax+CF_EDX]
        mov     ebx, [eax+CF_EBX]
        mov     esi, [eax+CF_ESI]
        mov     edi, [eax+CF_EDI]
        mov     ebp, [eax+CF_EBP]
        fnclex
        fldcw   word ptr [eax+CF_CONTROL_WORD]
        cld
        mov     eax, [eax+CF_EAX]
        ret

.Lreturned:
        /* Only ECX and EDX may be used before the registers are stored:
           find the stub's record in the exception chain. */
        mov     ecx, dword ptr fs:[0]
        mov     edx, STUB_CHAIN_WALK_LIMIT
.Lwalk:
        cmp     ecx, -1
        je      .Lchain_lost
        cmp     dword ptr [ecx+8], STUB_RECORD_COOKIE
        je      .Lrecord_found
        mov     ecx, [ecx]
        dec     edx
        jnz     .Lwalk
.Lchain_lost:
        call    _RefhostChainLost       /* does not return */
.Lrecord_found:
        mov     dword ptr fs:[0], ecx   /* drops records the callee left linked */
        mov     ecx, [ecx+12]           /* frame */
        mov     [ecx+CF_EAX_OUT], eax
        mov     [ecx+CF_EBX_OUT], ebx
        mov     [ecx+CF_ESI_OUT], esi
        mov     [ecx+CF_EDI_OUT], edi
        mov     [ecx+CF_EBP_OUT], ebp
        mov     [ecx+CF_ESP_OUT], esp
        mov     [ecx+CF_CHAIN_WALK_LEFT], edx
        fnstenv [ecx+CF_FPU_ENV]        /* no-wait: a pending x87 exception stays pending */
        mov     esp, [ecx+CF_RECORD]
        pushfd
        pop     dword ptr [ecx+CF_EFLAGS_OUT]
        mov     dword ptr [ecx+CF_RAISED], 0
        jmp     .Lleave

.Lresume_after_exception:
        /* ESP is the record again; the handler has recorded the exception. */
        mov     ecx, [esp+12]
        fnstenv [ecx+CF_FPU_ENV]
        mov     dword ptr [ecx+CF_RAISED], 1

.Lleave:
        pop     eax                     /* unlink the record */
        mov     dword ptr fs:[0], eax
        add     esp, 12
        cld
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret


/* EXCEPTION_DISPOSITION handler(EXCEPTION_RECORD*, void* establisherFrame,
                                 CONTEXT*, void* dispatcherContext)   (cdecl)

   Asks RefhostKeepException whether to take the exception. If so, unwinds
   every frame above the stub's record and resumes after the call; the
   exception may be non-continuable, so it is never continued. */
        .def    _RefhostStubHandler; .scl 3; .type 32; .endef
_RefhostStubHandler:
        mov     eax, [esp+4]
        test    dword ptr [eax+4], 6    /* EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND */
        jnz     .Lcontinue_search
        mov     edx, [esp+8]
        push    dword ptr [esp+12]      /* context */
        push    eax                     /* exception record */
        push    dword ptr [edx+12]      /* frame */
        call    _RefhostKeepException
        add     esp, 12
        test    eax, eax
        jz      .Lcontinue_search
        mov     ebx, [esp+8]            /* the record; survives RtlUnwind */
        push    0                       /* return value */
        push    dword ptr [esp+8]       /* exception record */
        push    offset .Lunwound
        push    ebx                     /* target frame */
        call    dword ptr [__imp__RtlUnwind@16]
.Lunwound:
        mov     esp, ebx
        jmp     .Lresume_after_exception
.Lcontinue_search:
        mov     eax, 1                  /* ExceptionContinueSearch */
        ret
