#include "loader/stream_header.h"

#include <stdint.h>

#include "image/layout.h"
#include "loader/decoder.h"
#include "loader/print.h"
#include "loader/statics.h"

// From the linker script, which also makes sure that the stream is longer than its header.
extern "C" const uint8_t stream_start[], image_end[];

namespace {

uint8_t stream_next_byte() {
  --loader_statics.input_bytes_remaining;
  return *loader_statics.input_pointer++;
}

uint32_t next_little_endian_word() {
  uint32_t word = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    word |= uint32_t{stream_next_byte()} << shift;
  }
  return word;
}

}  // namespace

Header read_stream_header() {
  loader_statics.kernel_load_address = KERNEL_LOAD_ADDRESS;
  loader_statics.input_pointer = stream_start;
  loader_statics.input_bytes_remaining =
      reinterpret_cast<uintptr_t>(image_end) - reinterpret_cast<uintptr_t>(stream_start);

  PropertiesBlock properties;
  for (uint8_t& byte : properties) {
    byte = stream_next_byte();
  }
  loader_statics.decoded_size = next_little_endian_word();
  next_little_endian_word();  // The size's high half is dropped on purpose.

  if (!store_properties(properties)) {
    console_printf("Incorrect LZMA stream properties!\n");
    return Header::rejected;
  }
  // An empty payload has no last cache line to stop at, and a longer one would overwrite us.
  if (loader_statics.decoded_size == 0 || loader_statics.decoded_size > LOAD_AREA_SIZE) {
    console_printf("Incorrect LZMA stream size!\n");
    return Header::rejected;
  }
  return Header::accepted;
}
