#pragma once

#include <cstdint>
#include <string>

// The sending half of a 16550. It is stricter than the real one: what would lose a byte or change
// the port's set-up there is a Fault here.
class Uart {
 public:
  static constexpr std::uint32_t holding_register = 0x00;
  static constexpr std::uint32_t line_status_register = 0x14;
  static constexpr std::uint64_t never_empties = UINT64_MAX;

  // The holding register stays busy for so many status reads: at first, and after each store.
  explicit Uart(std::uint64_t busy_reads) : busy_reads_(busy_reads), reads_left_(busy_reads) {}

  std::uint32_t read(std::uint32_t offset);
  void write(std::uint32_t offset, std::uint32_t value);

  // Puts a byte on the line without any of the checks.
  void send(std::uint32_t value) { sent_ += static_cast<char>(value); }

  const std::string& sent() const { return sent_; }

  // Whether a status read since the last store has shown the holding register empty.
  bool seen_empty() const { return seen_empty_; }

 private:
  std::uint64_t busy_reads_;
  std::uint64_t reads_left_;
  bool seen_empty_ = false;
  std::string sent_;
};
