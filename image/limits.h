// What a boot image must keep to. A check throws one line that names the value and the limit.
#pragma once

#include <cstdint>
#include <string>

#include "host/files.h"

// `what`, loaded or decoded at the kernel load address, is not empty and stays below the loader.
void check_fits_load_area(const std::string& what, std::uint64_t length);

void check_stream_length(std::uint64_t length);

struct StreamHeader {
  unsigned lc_plus_lp;
  std::uint64_t decoded_size;
};

// The header of a stream that the loader will accept.
StreamHeader checked_header(const Bytes& stream);

// How far up from physical address 0 a boot uses RAM: to the end of the probability workspace.
std::uint64_t ram_needed(std::uint64_t loader_image_length, const StreamHeader& header);
