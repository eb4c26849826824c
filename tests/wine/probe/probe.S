/* A module that breaks the host calling contract on purpose, so that the
   tests can show that the reference host notices every breach.

   CalculateEx picks its misbehaviour by the first byte of the text in slot 0
   (the "$E1" input):
     (anything else)  behaves: "P0" to "P4" into slots 0 to 4, istZeilen 1, FileReadOK 5
     E   returns with ret 8: removes 4 bytes too many
     e   returns with ret: leaves its stack argument
     B S D P   clobbers EBX, ESI, EDI or EBP
     O   writes 300 bytes and a zero into the 256-byte buffer of slot 1
     C   loads x87 control word 0x0F7F
     R   raises the module's exception with the rest of the text as its message
     r   raises it continuable and with two parameters
     X   divides 1 by 0 on the x87 unit (traps when zero divide is unmasked)
     V   writes to address 0x10
     F   returns with a value left on the x87 register stack
     U   returns with the direction flag set
     H   returns with an exception registration record of its own linked
     W   writes -1 into input entry 2 and 1 into user entry 50
     G   writes into the buffer of slot 8
     T   sets the pointer of slot 1 to null
     A   behaves, but puts ESP modulo 16 at the call on istZeilen
     K   behaves, but puts the local date as YYYYMMDD on istZeilen and the
         time as HHMMSS on FileReadOK (through its GetLocalTime import)
   InputName takes the whole of EAX as the channel (the upper bits are the
   host's garbage). OutputName gives "out0" to "out6"; channel 200 clobbers
   EBP, 201 returns with ret 4, 202 writes 300 bytes into the name buffer.
   NumInputs sets AL only; NumOutputs returns 7 in AL with garbage above.
   With PROBE_RESETS_FPU, process and thread attach reset the x87 unit. */

        .intel_syntax noprefix

#define MODULE_ERROR_CODE 0xE04D5A42
#define NONCONTINUABLE 1

        .section .rdata,"dr"
input_names:
        .long   in0, in1, in2, in3, in4, in5, in6, in7
output_names:
        .long   out0, out1, out2, out3, out4, out5, out6
in0:    .byte 4
        .ascii "pin0"
in1:    .byte 4
        .ascii "pin1"
in2:    .byte 4
        .ascii "pin2"
in3:    .byte 4
        .ascii "pin3"
in4:    .byte 4
        .ascii "pin4"
in5:    .byte 4
        .ascii "pin5"
in6:    .byte 4
        .ascii "pin6"
in7:    .byte 4
        .ascii "pin7"
out0:   .byte 4
        .ascii "out0"
out1:   .byte 4
        .ascii "out1"
out2:   .byte 4
        .ascii "out2"
out3:   .byte 4
        .ascii "out3"
out4:   .byte 4
        .ascii "out4"
out5:   .byte 4
        .ascii "out5"
out6:   .byte 4
        .ascii "out6"
five:   .byte 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x01, 0x40   /* 5.0 as an 80-bit value */
zero:   .float  0.0
new_control_word:
        .word   0x0F7F
slot_texts:
        .ascii "P0\0P1\0P2\0P3\0P4\0"

        .data
message:
        .space  256
exception_arguments:
        .long   message, 0x12345678

        .text

/* Copies the zero-terminated text at ESI to EDI; keeps every register but ECX. */
copy_text:
        push    esi
        push    edi
1:      mov     cl, [esi]
        mov     [edi], cl
        inc     esi
        inc     edi
        test    cl, cl
        jnz     1b
        pop     edi
        pop     esi
        ret

/* Writes the length-prefixed name at ESI to EDX; keeps every register but ECX. */
write_name:
        push    esi
        push    edi
        mov     edi, edx
        movzx   ecx, byte ptr [esi]
        inc     ecx
        cld
        rep movsb
        pop     edi
        pop     esi
        ret

        .globl  _NumInputs
_NumInputs:
        mov     al, 8
        ret

        .globl  _NumOutputs
_NumOutputs:
        mov     eax, 0x12345607
        ret

        .globl  _InputName
_InputName:
        cmp     eax, 8                  /* the fault: all 32 bits of EAX */
        jae     1f
        push    esi
        mov     esi, [input_names+eax*4]
        call    write_name
        pop     esi
1:      ret

        .globl  _OutputName
_OutputName:
        movzx   eax, al
        cmp     eax, 200
        je      .Lclobber_ebp
        cmp     eax, 201
        je      .Lpop_four
        cmp     eax, 202
        je      .Lname_overrun
        cmp     eax, 7
        jae     1f
        push    esi
        mov     esi, [output_names+eax*4]
        call    write_name
        pop     esi
1:      ret
.Lclobber_ebp:
        xor     ebp, ebp
        ret
.Lpop_four:
        ret     4
.Lname_overrun:
        push    edi
        mov     edi, edx
        mov     ecx, 300
        mov     al, '#'
        cld
        rep stosb
        pop     edi
        ret

        .globl  _SimStart
_SimStart:
        fld     tbyte ptr [five]
        fstp    tbyte ptr [edx+60]      /* FileReadOK */
        fldz
        fstp    tbyte ptr [ecx+20]      /* StartupCount */
        fldz
        fstp    tbyte ptr [ecx+30]      /* ReadyCount */
        ret

        .globl  _SimStop
_SimStop:
        ret

        .globl  _ProbeExtra
_ProbeExtra:
        ret

        .globl  _CalculateEx
_CalculateEx:
        push    ebx
        mov     ebx, [esp+8]            /* slot table */
        mov     ebx, [ebx]              /* slot 0 */
        test    ebx, ebx
        jz      .Lbehave
        movzx   ebx, byte ptr [ebx]
        cmp     bl, 'E'
        je      .Lpop_eight
        cmp     bl, 'e'
        je      .Lpop_none
        cmp     bl, 'B'
        je      .Lclobber_ebx
        cmp     bl, 'S'
        je      .Lclobber_esi
        cmp     bl, 'D'
        je      .Lclobber_edi
        cmp     bl, 'P'
        je      .Lclobber_ebp_step
        cmp     bl, 'O'
        je      .Loverrun
        cmp     bl, 'C'
        je      .Lcontrol_word
        cmp     bl, 'R'
        je      .Lraise
        cmp     bl, 'r'
        je      .Lraise_continuable
        cmp     bl, 'X'
        je      .Lzero_divide
        cmp     bl, 'V'
        je      .Laccess_violation
        cmp     bl, 'F'
        je      .Lleave_value
        cmp     bl, 'U'
        je      .Ldirection
        cmp     bl, 'H'
        je      .Lleave_record
        cmp     bl, 'W'
        je      .Lwrite_inputs
        cmp     bl, 'G'
        je      .Lwrite_spare
        cmp     bl, 'T'
        je      .Lchange_table
        cmp     bl, 'K'
        je      .Lclock
        cmp     bl, 'A'
        je      .Lalignment

.Lbehave:
        fld1
        fstp    tbyte ptr [edx+50]      /* istZeilen */
        fld     tbyte ptr [five]
        fstp    tbyte ptr [edx+60]      /* FileReadOK */
        push    esi
        push    edi
        mov     ebx, [esp+16]           /* slot table */
        lea     esi, [slot_texts]
        xor     eax, eax
1:      mov     edi, [ebx+eax*4]
        test    edi, edi
        jz      2f
        call    copy_text
2:      add     esi, 3
        inc     eax
        cmp     eax, 5
        jb      1b
        pop     edi
        pop     esi
        pop     ebx
        ret     4

.Lpop_eight:
        pop     ebx
        ret     8
.Lpop_none:
        pop     ebx
        ret
.Lclobber_ebx:
        add     esp, 4                  /* drop the saved EBX */
        mov     ebx, 0x0BADBAD0
        ret     4
.Lclobber_esi:
        pop     ebx
        mov     esi, 0x0BADBAD1
        ret     4
.Lclobber_edi:
        pop     ebx
        mov     edi, 0x0BADBAD2
        ret     4
.Lclobber_ebp_step:
        pop     ebx
        mov     ebp, 0x0BADBAD3
        ret     4
.Loverrun:
        push    edi
        mov     edi, [esp+12]
        mov     edi, [edi+4]            /* slot 1 */
        mov     ecx, 300
        mov     al, '#'
        cld
        rep stosb
        mov     byte ptr [edi], 0
        pop     edi
        pop     ebx
        ret     4
.Lcontrol_word:
        fldcw   word ptr [new_control_word]
        pop     ebx
        ret     4
.Lraise:
        push    esi
        push    edi
        mov     esi, [esp+16]
        mov     esi, [esi]
        inc     esi                     /* the message follows the 'R' */
        lea     edi, [message]
        call    copy_text
        pop     edi
        pop     esi
        push    offset exception_arguments
        push    1
        push    NONCONTINUABLE
        push    MODULE_ERROR_CODE
        call    dword ptr [__imp__RaiseException@16]
        pop     ebx
        ret     4
.Lraise_continuable:
        mov     byte ptr [message], 'r'
        mov     byte ptr [message+1], 0
        push    offset exception_arguments
        push    2
        push    0
        push    MODULE_ERROR_CODE
        call    dword ptr [__imp__RaiseException@16]
        pop     ebx
        ret     4
.Lzero_divide:
        fld1
        fdiv    dword ptr [zero]
        fwait
        fstp    st(0)
        pop     ebx
        ret     4
.Laccess_violation:
        mov     dword ptr ds:[0x10], 0
        pop     ebx
        ret     4
.Lleave_value:
        fld1
        pop     ebx
        ret     4
.Ldirection:
        std
        pop     ebx
        ret     4
.Lleave_record:
        push    offset .Lnever_called
        push    dword ptr fs:[0]
        mov     dword ptr fs:[0], esp
        add     esp, 8
        pop     ebx
        ret     4
.Lnever_called:
        mov     eax, 1
        ret
.Lwrite_inputs:
        fld1
        fchs
        fstp    tbyte ptr [eax+20]      /* input entry 2 */
        fld1
        fstp    tbyte ptr [ecx+500]     /* user entry 50 */
        pop     ebx
        ret     4
.Lwrite_spare:
        mov     ebx, [esp+8]
        mov     ebx, [ebx+32]           /* slot 8 */
        mov     byte ptr [ebx], 'x'
        mov     byte ptr [ebx+1], 0
        pop     ebx
        ret     4
.Lchange_table:
        mov     ebx, [esp+8]
        mov     dword ptr [ebx+4], 0
        pop     ebx
        ret     4

.Lclock:
        push    edx                     /* outputs */
        sub     esp, 16                 /* SYSTEMTIME */
        push    esp
        call    dword ptr [__imp__GetLocalTime@4]
        movzx   eax, word ptr [esp]     /* year */
        imul    eax, eax, 100
        movzx   ecx, word ptr [esp+2]   /* month */
        add     eax, ecx
        imul    eax, eax, 100
        movzx   ecx, word ptr [esp+6]   /* day */
        add     eax, ecx
        movzx   ecx, word ptr [esp+8]   /* hour */
        imul    ecx, ecx, 100
        movzx   edx, word ptr [esp+10]  /* minute */
        add     ecx, edx
        imul    ecx, ecx, 100
        movzx   edx, word ptr [esp+12]  /* second */
        add     ecx, edx
        mov     [esp], eax
        mov     [esp+4], ecx
        mov     edx, [esp+16]
        fild    dword ptr [esp]
        fstp    tbyte ptr [edx+50]
        fild    dword ptr [esp+4]
        fstp    tbyte ptr [edx+60]
        add     esp, 20
        pop     ebx
        ret     4

.Lalignment:
        lea     eax, [esp+8]            /* ESP before the call pushed its return address */
        and     eax, 15
        push    eax
        fild    dword ptr [esp]
        fstp    tbyte ptr [edx+50]
        add     esp, 4
        pop     ebx
        ret     4

/* BOOL WINAPI ProbeEntry(HINSTANCE, DWORD reason, LPVOID) */
        .globl  _ProbeEntry@12
_ProbeEntry@12:
#ifdef PROBE_RESETS_FPU
        fninit
#endif
        mov     eax, 1
        ret     12
