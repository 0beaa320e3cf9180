#pragma once

#include <stdint.h>

// All the writable data that the loader has. `startup` zeroes it.
struct LoaderStatics {
  uint32_t input_bytes_remaining;
  const uint8_t* input_pointer;
  uint32_t lc;
  uint32_t lp;
  uint32_t pb;
  uint32_t* workspace_pointer;
  uint32_t decoded_size;
  uint32_t kernel_load_address;
};

extern LoaderStatics loader_statics;
