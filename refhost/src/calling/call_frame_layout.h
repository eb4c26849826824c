/* Byte offsets of CallFrame, shared by call_frame.h and the assembly stub.
   Plain C preprocessor only: this file is included from a .S file. */
#ifndef REFHOST_CALL_FRAME_LAYOUT_H
#define REFHOST_CALL_FRAME_LAYOUT_H

/* Set by the host before the call. */
#define CF_TARGET 0
#define CF_EAX 4
#define CF_EDX 8
#define CF_ECX 12
#define CF_EBX 16
#define CF_ESI 20
#define CF_EDI 24
#define CF_EBP 28
#define CF_STACK_ARG_COUNT 32
#define CF_STACK_ARGS 36  /* four words, the first argument first */
#define CF_ESP_AT_CALL 52 /* wanted ESP modulo 16 at the call instruction */
#define CF_CONTROL_WORD 56
/* Filled in by the stub. */
#define CF_EXPECTED_ESP 60
#define CF_RECORD 64
#define CF_EAX_OUT 68
#define CF_EBX_OUT 72
#define CF_ESI_OUT 76
#define CF_EDI_OUT 80
#define CF_EBP_OUT 84
#define CF_ESP_OUT 88
#define CF_EFLAGS_OUT 92
#define CF_CHAIN_WALK_LEFT 96
#define CF_RAISED 100
#define CF_FPU_ENV 104 /* 28 bytes, as fnstenv stores them */
#define CF_CAUGHT 132

/* Marks the stub's exception registration record on the stack. */
#define STUB_RECORD_COOKIE 0x4D5A4252
/* Records searched in the exception chain after a call for the stub's own. */
#define STUB_CHAIN_WALK_LIMIT 64

#endif
