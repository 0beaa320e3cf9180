// The processor's own numbers, for assembly and C++ alike.
#pragma once

#define HIT_WRITEBACK_INVALIDATE_DATA 0x15
#define HIT_INVALIDATE_INSTRUCTION 0x10

#ifndef __ASSEMBLER__

// The empty statement is a side effect, without which C++ lets the compiler drop an endless loop.
[[noreturn]] inline void halt() {
  for (;;) {
    asm volatile("");
  }
}

#endif
