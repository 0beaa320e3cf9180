#include "image/limits.h"

#include <endian.h>

#include <cstring>
#include <stdexcept>

#include "host/hex.h"
#include "image/layout.h"

namespace {

// The properties byte is (pb * 5 + lp) * 9 + lc.
constexpr unsigned lc_values = 9;
constexpr unsigned lp_values = 5;
constexpr unsigned pb_values = 5;
constexpr unsigned properties_values = lc_values * lp_values * pb_values;

constexpr std::size_t decoded_size_offset = 5;
constexpr std::uint64_t size_not_recorded = UINT64_MAX;

constexpr std::uint64_t fixed_probabilities = 1846;
constexpr std::uint64_t probabilities_per_literal_coder = 768;

}  // namespace

void check_fits_load_area(const std::string& what, std::uint64_t length) {
  if (length == 0) {
    throw std::runtime_error(what + " is 0 bytes; it must be at least 1");
  }
  if (length > LOAD_AREA_SIZE) {
    throw std::runtime_error(what + " is " + std::to_string(length) + " bytes; at most " +
                             std::to_string(LOAD_AREA_SIZE) + " (" + hex(LOAD_AREA_SIZE) +
                             ") fit below the link address");
  }
}

void check_stream_length(std::uint64_t length) {
  if (length <= STREAM_HEADER_SIZE) {
    throw std::runtime_error("the stream is " + std::to_string(length) +
                             " bytes; it must be longer than its header of " +
                             std::to_string(STREAM_HEADER_SIZE));
  }
  check_fits_load_area("the stream", length);
}

StreamHeader checked_header(const Bytes& stream) {
  check_stream_length(stream.size());

  const unsigned properties = stream[0];
  if (properties >= properties_values) {
    throw std::runtime_error("the stream's properties byte is " + std::to_string(properties) +
                             "; an LZMA stream's is below " + std::to_string(properties_values));
  }

  std::uint64_t decoded_size = 0;
  std::memcpy(&decoded_size, &stream[decoded_size_offset], sizeof decoded_size);
  decoded_size = le64toh(decoded_size);
  if (decoded_size == size_not_recorded) {
    throw std::runtime_error(
        "the stream's decoded size is all ones (not recorded, as xz --format=lzma leaves it) and "
        "must be 1 to " +
        std::to_string(LOAD_AREA_SIZE) + "; give the uncompressed file as PAYLOAD instead");
  }
  check_fits_load_area("the stream's decoded size", decoded_size);

  return {properties % lc_values + properties / lc_values % lp_values, decoded_size};
}

std::uint64_t ram_needed(std::uint64_t loader_image_length, const StreamHeader& header) {
  const std::uint64_t lines = (loader_image_length + CACHE_LINE_SIZE - 1) / CACHE_LINE_SIZE;
  const std::uint64_t probabilities =
      fixed_probabilities + (probabilities_per_literal_coder << header.lc_plus_lp);
  return LINK_ADDRESS - CACHED_WINDOW + lines * CACHE_LINE_SIZE + STATICS_SIZE + STACK_SIZE +
         probabilities * sizeof(std::uint32_t);
}
