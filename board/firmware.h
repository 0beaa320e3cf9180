// The stand-in for the device's boot firmware.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "board/board.h"
#include "host/files.h"

// The one loadable segment of a boot image.
struct Segment {
  std::uint32_t address;
  std::uint32_t entry_offset;
  Bytes bytes;
};

Segment read_segment(const Bytes& boot_image);

using Arguments = std::array<std::uint32_t, 4>;

struct Firmware {
  // The lists that it leaves for a kernel, in RAM that the loader does not touch.
  static constexpr std::uint32_t argv = 0x80002000;
  static constexpr std::uint32_t envp = 0x80002100;

  std::optional<std::uint32_t> load_address;  // in place of the segment's own
  Arguments arguments = {2, argv, envp, Board::ram_size};
  std::uint32_t status = 0x00400004;  // BEV and ERL, as after a reset
  std::uint32_t config_k0 = 2;        // uncached

  // Loads the segment and sets the registers. Returns the address to run the board from.
  std::uint32_t load(Board& board, const Segment& segment) const;
};

Arguments argument_registers(const Cpu& cpu);
void set_argument_registers(Cpu& cpu, const Arguments& arguments);
