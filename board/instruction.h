// The few MIPS32 instructions that the board has to know when it sees them.
#pragma once

#include <cstdint>

#include "board/cpu.h"

// Holds one instruction in host byte order. The field readers accept any word, but their result
// means something only if the instruction has that field.
struct Instruction {
  static constexpr std::uint32_t mfc0 = 0x40000000;
  static constexpr std::uint32_t mtc0 = 0x40800000;

  // Moving k0 (26) to register 12 with mtc0 gives 0x409A6000.
  static constexpr Instruction cp0_move(std::uint32_t direction, Register rt, unsigned rd) {
    return {direction | static_cast<std::uint32_t>(rt) << 16 | rd << 11};
  }

  std::uint32_t word;

  Register rs() const { return Register(word >> 21 & 31); }
  Register rt() const { return Register(word >> 16 & 31); }
  unsigned rd() const { return word >> 11 & 31; }
  unsigned select() const { return word & 7; }
  unsigned cache_operation() const { return word >> 16 & 31; }
  // The cast keeps the low half and its sign: 0xFFE0 is -32.
  std::int16_t immediate() const { return static_cast<std::int16_t>(word); }

  bool is_cache() const { return (word & 0xFC000000) == 0xBC000000; }
  bool is_mtc0() const { return (word & 0xFFE00000) == mtc0; }
  bool is_sync() const { return word == 0x0000000F; }
  bool is_ehb() const { return word == 0x000000C0; }
  bool is_jr_hb() const { return (word & 0xFC1FFFFF) == 0x00000408; }
  bool is_addiu_sp_sp() const { return (word & 0xFFFF0000) == 0x27BD0000; }
  // The offset of -1 word counts from the delay slot, which leads back to the branch.
  bool is_branch_to_itself() const { return word == 0x1000FFFF; }
};
