/*
 * Takes the one segment out of an ELF boot image and leaves a board as boot firmware would, with
 * code, argument lists and registers in place. The result of read_segment() goes to
 * Firmware::load(), which returns the address for Board::run(). Header fields stay big-endian
 * until they are used.
 */
#include "board/firmware.h"

#include <elf.h>
#include <endian.h>

#include <cstring>
#include <stdexcept>

namespace {

constexpr std::uint32_t config_k0_mask = 7;

// Headers and segment bytes are both cut out here, so a truncated image ends in an exception and
// not in a read past its end.
Bytes slice(const Bytes& file, std::size_t offset, std::size_t size) {
  if (offset + size > file.size()) {
    throw std::runtime_error("the boot image is cut short at " + std::to_string(file.size()) +
                             " bytes");
  }
  return {file.data() + offset, file.data() + offset + size};
}

template <typename Header>
Header read_header(const Bytes& file, std::size_t offset) {
  Header header;
  std::memcpy(&header, slice(file, offset, sizeof header).data(), sizeof header);
  return header;
}

// Stores a list of pointers that ends in a null one, with the texts behind it.
void store_list(Board& board, std::uint32_t address, const std::vector<std::string>& texts) {
  // Two texts at 0x80002000 need three pointer words, so the first text goes to 0x8000200C.
  // "kernel" and its NUL end there at 0x80002012, and the second text starts at 0x80002014.
  std::uint32_t next_text = address + (texts.size() + 1) * sizeof address;
  for (const std::string& text : texts) {
    board.store_word(address, next_text);
    next_text = board.store_text(next_text, text);
    address += sizeof address;
  }
  // An empty list is just this word.
  board.store_word(address, 0);
}

}  // namespace

Segment read_segment(const Bytes& boot_image) {
  const auto file = read_header<Elf32_Ehdr>(boot_image, 0);
  if (std::memcmp(file.e_ident, ELFMAG, SELFMAG) != 0 || be16toh(file.e_machine) != EM_MIPS ||
      be16toh(file.e_phnum) != 1) {
    throw std::runtime_error("the boot image is not a big-endian MIPS ELF file of one segment");
  }
  const auto segment = read_header<Elf32_Phdr>(boot_image, be32toh(file.e_phoff));
  const std::uint32_t address = be32toh(segment.p_paddr);
  // The entry is kept as an offset so that it survives loading elsewhere. With the segment at
  // 0x80060000 and its entry at 0x80060400, loading at 0x81000000 starts at 0x81000400.
  return {address, be32toh(file.e_entry) - address,
          slice(boot_image, be32toh(segment.p_offset), be32toh(segment.p_filesz))};
}

std::uint32_t Firmware::load(Board& board, const Segment& segment) const {
  const std::uint32_t address = load_address.value_or(segment.address);
  board.store(address, segment.bytes);
  store_list(board, argv, {"kernel", "firmware=emulated"});
  store_list(board, envp, {});

  Cpu& cpu = board.cpu();
  // Replaces the low three bits and keeps the rest as the core model reports them.
  cpu.set(Cp0::config, (cpu.get(Cp0::config) & ~config_k0_mask) | config_k0);
  cpu.set(Cp0::status, status);
  set_argument_registers(cpu, arguments);
  return address + segment.entry_offset;
}

Arguments argument_registers(const Cpu& cpu) {
  return {cpu.get(Register::a0), cpu.get(Register::a1), cpu.get(Register::a2),
          cpu.get(Register::a3)};
}

void set_argument_registers(Cpu& cpu, const Arguments& arguments) {
  cpu.set(Register::a0, arguments[0]);
  cpu.set(Register::a1, arguments[1]);
  cpu.set(Register::a2, arguments[2]);
  cpu.set(Register::a3, arguments[3]);
}
