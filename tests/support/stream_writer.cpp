/*
 * Encodes LZMA symbols with a range coder that mirrors the decoder's state and probabilities. Each
 * symbol becomes modelled bits through put_bit(), or bits of even odds, and all of them end in
 * narrow(). The low end of the range is kept whole in data_, so finish() has nothing to flush.
 */
#include "tests/support/stream_writer.h"

#include <algorithm>
#include <bit>

#include "tests/support/images.h"

StreamWriter& StreamWriter::literals(std::string_view text) {
  for (const std::uint8_t byte : text) {
    put_bit("is match", state_, false);
    put_tree("literal", byte, 8);
  }
  return *this;
}

StreamWriter& StreamWriter::match(std::uint32_t length, std::uint32_t distance) {
  put_bit("is match", state_, true);
  put_bit("is repeat", state_, false);
  put_length("match", length);
  state_ = state_ < 7 ? 7 : 10;

  // A slot holds the top two bits of the distance, and says how many more there are.
  const std::uint32_t coded = distance - 1;
  // Distance 10 is coded as 9, binary 1001: two more bits, slot 2 * 2 + 2 = 6, and 01 as the rest.
  const int more = std::max(0, 30 - std::countl_zero(coded));
  const std::uint32_t slot = 2 * more + (coded >> more);
  // Lengths 2, 3 and 4 have slot trees of their own, and all longer ones share the fourth.
  put_tree("slot " + std::to_string(std::min(length, 5U)), slot, 6);
  if (slot < 14) {
    put_tree("rest of slot " + std::to_string(slot), coded, more, true);
  } else {
    for (int bit = more - 1; bit >= 4; --bit) {
      narrow(range_ / 2, range_ / 2, coded >> bit & 1);
    }
    put_tree("align", coded, 4, true);
  }
  return *this;
}

StreamWriter& StreamWriter::repeat(std::uint32_t length) {
  put_bit("is match", state_, true);
  put_bit("is repeat", state_, true);
  put_bit("is older distance", state_, false);
  put_bit("is long", state_, length > 1);
  if (length > 1) {
    put_length("repeat", length);
  }
  state_ = state_ >= 7 ? 11 : length > 1 ? 8 : 9;
  return *this;
}

Bytes StreamWriter::finish(std::uint64_t decoded_size, std::uint32_t unrest) {
  // The decoder's code value ends up as exactly this amount, which must stay below the range or
  // the last symbols would change.
  add(unrest);
  return stream_of(decoded_size, data_, 0, 0);
}

void StreamWriter::add(std::uint32_t amount) {
  std::uint64_t carry = amount;
  // Adding 1 to 12 FF gives 13 00: the carry moves towards the front until nothing is left of it.
  for (auto byte = data_.rbegin(); carry != 0; ++byte, carry >>= 8) {
    carry += *byte;
    *byte = carry;
  }
}

void StreamWriter::narrow(std::uint32_t bound, std::uint32_t new_range, bool bit) {
  add(bit ? bound : 0);
  range_ = new_range;
  took_byte_ = range_ < 1 << 24;
  if (took_byte_) {
    // One shift is enough, as probabilities stay between 31 and 2017 and so leave the range at
    // 2^16 or more.
    range_ <<= 8;
    data_.push_back(0);
  }
}

void StreamWriter::put_bit(const std::string& model, std::uint32_t index, bool bit) {
  std::uint32_t& probability = probabilities_.try_emplace({model, index}, 1024).first->second;
  const std::uint32_t bound = range_ / 2048 * probability;
  narrow(bound, bit ? range_ - bound : bound, bit);
  // From 1024, a false bit leads to 1056 and a true bit to 992.
  probability = bit ? probability - probability / 32 : probability + (2048 - probability) / 32;
}

void StreamWriter::put_tree(const std::string& model, std::uint32_t value, int bits,
                            bool low_bit_first) {
  std::uint32_t node = 1;
  for (int step = 0; step < bits; ++step) {
    const bool bit = value >> (low_bit_first ? step : bits - 1 - step) & 1;
    put_bit(model, node, bit);
    // The leading 1 keeps prefixes of different lengths apart: 6 in three bits visits nodes 1, 3
    // and 7.
    node = 2 * node + bit;
  }
}

void StreamWriter::put_length(const std::string& model, std::uint32_t length) {
  put_bit(model, 0, length >= 10);
  if (length < 10) {
    put_tree(model + " low", length - 2, 3);
    return;
  }
  put_bit(model, 1, length >= 18);
  if (length < 18) {
    put_tree(model + " middle", length - 10, 3);
  } else {
    put_tree(model + " high", length - 18, 8);
  }
}
