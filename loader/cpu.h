// What the loader needs of the processor. The numbers serve assembly and C++ alike.
#pragma once

#define HIT_WRITEBACK_INVALIDATE_DATA 0x15
#define HIT_INVALIDATE_INSTRUCTION 0x10

// The calling convention lets a routine keep its four argument registers in its caller's frame.
#define ARGUMENT_SLOTS_SIZE 16

#ifndef __ASSEMBLER__

#include <stdint.h>

// The empty statement is a side effect, without which C++ lets the compiler drop an endless loop.
[[noreturn]] inline void halt() {
  for (;;) {
    asm volatile("");
  }
}

inline void write_back_and_invalidate_data_line(uint32_t address) {
  asm volatile("cache %0, 0(%1)" : : "i"(HIT_WRITEBACK_INVALIDATE_DATA), "r"(address) : "memory");
}

inline void invalidate_instruction_line(uint32_t address) {
  asm volatile("cache %0, 0(%1)" : : "i"(HIT_INVALIDATE_INSTRUCTION), "r"(address) : "memory");
}

// Jumps to code that has just been written. `sync` waits for the write-backs to reach memory, and
// `jr.hb` makes the core forget any instruction that it fetched before.
[[noreturn]] inline void enter_new_code(uint32_t entry, uint32_t a0, uint32_t a1, uint32_t a2,
                                        uint32_t a3) {
  register uint32_t in_a0 asm("$4") = a0;
  register uint32_t in_a1 asm("$5") = a1;
  register uint32_t in_a2 asm("$6") = a2;
  register uint32_t in_a3 asm("$7") = a3;
  // The assembler fills the delay slot.
  asm volatile("sync; jr.hb %0"
               :
               : "r"(entry), "r"(in_a0), "r"(in_a1), "r"(in_a2), "r"(in_a3)
               : "memory");
  __builtin_unreachable();
}

#endif
