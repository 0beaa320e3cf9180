// The other tests lean on the board to notice bad code, so here it is given some.

#include "board/board.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t nop = 0;
constexpr std::uint32_t spin = 0x1000FFFF;        // b .
constexpr std::uint32_t jump = 0x01000008;        // jr t0
constexpr std::uint32_t get_status = 0x8D090014;  // lw t1, 0x14(t0)
constexpr std::uint32_t put_byte = 0xAD090000;    // sw t1, 0(t0)

constexpr std::uint32_t point_at(std::uint32_t address) { return 0x3C080000 | address >> 16; }

TEST(Board, EveryRunHasAClearEnd) {
  const std::uint32_t uart = point_at(0xB8020000);
  const struct {
    const char* name;
    std::vector<std::uint32_t> code;
    End end;
  } cases[] = {
      {"jump to the kernel", {point_at(0x80060000), jump, nop}, End::kernel_entered},
      {"endless loop", {nop, 0x1000FFFE, nop}, End::bound_reached},
      {"wait", {0x42000020, nop, 0x1000FFFE, nop}, End::halted},
      {"jump to 0", {point_at(0), jump, nop}, End::fault},
      {"store behind RAM", {point_at(0x84000000), put_byte}, End::fault},
      {"unaligned load", {point_at(0x80000000), get_status + 1}, End::fault},
      {"DSP instruction", {point_at(0x80000000), 0x7D00480A}, End::fault},
      {"FPU instruction", {0x46000000}, End::fault},
      {"UART used well", {uart, get_status, put_byte}, End::halted},
      {"UART store without a look", {uart, get_status, put_byte, put_byte}, End::fault},
      {"UART byte access", {uart, 0x81090014}, End::fault},
      {"UART set-up register", {uart, get_status, put_byte + 0x0C}, End::fault},
      {"UART through the cached window", {point_at(0x98020000), get_status}, End::fault},
  };
  for (const auto& [name, code, end] : cases) {
    SCOPED_TRACE(name);
    Board board;
    board.cpu().set(Cp0::status, 0);
    std::uint32_t address = 0x80001000;
    for (const std::uint32_t word : code) {
      board.store_word(address, word);
      address += 4;
    }
    board.store_word(address, spin);
    board.store_word(address + 4, nop);
    EXPECT_EQ(board.run(0x80001000, {.instructions = 1000}).end, end);
  }
}

}  // namespace
