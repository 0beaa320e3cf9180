#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "host/files.h"

// Writes LZMA data for lc 0, lp 0 and pb 0 symbol by symbol, whether the symbols make sense or not.
// Literals may only come ahead of all other symbols.
class StreamWriter {
 public:
  StreamWriter& literals(std::string_view text);
  StreamWriter& match(std::uint32_t length, std::uint32_t distance);  // 1 is the byte written last
  StreamWriter& repeat(std::uint32_t length);         // a length of 1 is a short repeat
  StreamWriter& end_marker() { return match(2, 0); }  // the distance wraps to all ones

  // Whether the decoder, having decoded the last symbol, takes one more byte.
  bool ends_on_a_new_byte() const { return took_byte_; }

  // A stream with no byte to spare. The range coder ends at rest unless `unrest` is above 0.
  Bytes finish(std::uint64_t decoded_size, std::uint32_t unrest = 0);

 private:
  void add(std::uint32_t amount);
  void narrow(std::uint32_t bound, std::uint32_t new_range, bool bit);
  void put_bit(const std::string& model, std::uint32_t index, bool bit);
  void put_tree(const std::string& model, std::uint32_t value, int bits,
                bool low_bit_first = false);
  void put_length(const std::string& model, std::uint32_t length);

  Bytes data_ = Bytes(5);  // the low end of the range, as one long big-endian number
  std::uint32_t range_ = UINT32_MAX;
  bool took_byte_ = false;
  std::uint32_t state_ = 0;
  std::map<std::pair<std::string, std::uint32_t>, std::uint32_t> probabilities_;
};
