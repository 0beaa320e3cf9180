// The processor's own numbers, for assembly and C++ alike.
#pragma once

#define HIT_WRITEBACK_INVALIDATE_DATA 0x15
#define HIT_INVALIDATE_INSTRUCTION 0x10

// The calling convention lets a routine keep its four argument registers in its caller's frame.
#define ARGUMENT_SLOTS_SIZE 16

#ifndef __ASSEMBLER__

// The empty statement is a side effect, without which C++ lets the compiler drop an endless loop.
[[noreturn]] inline void halt() {
  for (;;) {
    asm volatile("");
  }
}

#endif
