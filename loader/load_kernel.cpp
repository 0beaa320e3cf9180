#include <stdint.h>

#include "loader/cpu.h"
#include "loader/print.h"
#include "loader/statics.h"

LoaderStatics loader_statics;

extern "C" [[noreturn]] void load_kernel(uint32_t, uint32_t, uint32_t, uint32_t) {
  console_printf("\n\nTalvery kernel loader for AR7XXX/AR9XXX\n");
  halt();
}
