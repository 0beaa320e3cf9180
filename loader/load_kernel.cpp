// One boot, from where `startup` leaves off to the jump into the kernel.

#include <stdint.h>

#include "image/layout.h"
#include "loader/cpu.h"
#include "loader/decoder.h"
#include "loader/print.h"
#include "loader/statics.h"
#include "loader/stream_header.h"

LoaderStatics loader_statics;

namespace {

[[noreturn]] void give_up() {
  console_printf("\nSystem halted!\n");
  halt();
}

// The payload was written as data, and the instruction cache may still hold what ran there before.
void make_executable(uint32_t address, uint32_t size) {
  const uint32_t first_line = address & ~(CACHE_LINE_SIZE - 1);
  const uint32_t last_line = (address + size - 1) & ~(CACHE_LINE_SIZE - 1);
  for (uint32_t line = first_line;; line += CACHE_LINE_SIZE) {
    write_back_and_invalidate_data_line(line);
    invalidate_instruction_line(line);
    if (line == last_line) {
      return;
    }
  }
}

}  // namespace

// a0 to a3 are the boot firmware's, and meant for the kernel.
extern "C" [[noreturn]] void load_kernel(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
  console_printf("\n\nTalvery kernel loader for AR7XXX/AR9XXX\n");

  if (read_stream_header() == Header::rejected) {
    give_up();
  }

  console_printf("Decompressing kernel... ");
  if (decode_payload() == Decoding::data_error) {
    console_printf("failed, ");
    console_printf("data error!\n");
    give_up();
  }
  console_printf("done!\n");

  const uint32_t kernel = loader_statics.kernel_load_address;
  make_executable(kernel, loader_statics.decoded_size);

  console_printf("Starting kernel at %08x...\n\n", kernel);
  enter_new_code(kernel, a0, a1, a2, a3);
}
