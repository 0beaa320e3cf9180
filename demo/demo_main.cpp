// Stands in for a kernel: shows what it was handed, through its own copy of the loader's console.

#include <stdint.h>

#include "loader/cpu.h"
#include "loader/print.h"

extern "C" [[noreturn]] void demo_main(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
  console_printf("Demo payload: a0=%08x a1=%08x a2=%08x a3=%08x\n", a0, a1, a2, a3);
  halt();
}
