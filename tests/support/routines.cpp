/*
 * Calls single routines of the loader without booting it. Arguments are laid out in registers,
 * stack and text memory, and the run ends when the routine jumps to a return address that serves
 * as the breakpoint. The board is kept between calls, so what one call leaves in RAM is there for
 * the next.
 */
#include "tests/support/routines.h"

namespace {

constexpr std::uint32_t texts_address = 0x80100000;
constexpr std::uint32_t return_address = 0x80001000;

}  // namespace

Routines::Routines(std::uint64_t uart_busy_reads) : board(uart_busy_reads) {
  // Loaded at its link address, the code can run in place without the startup copy.
  Firmware{.load_address = image.symbol("startup")}.load(board, image.segment);
}

Routines::Result Routines::call(const std::string& name, const std::vector<Argument>& arguments) {
  // The first four words travel in registers, and their slots on the stack hold nothing of use.
  Arguments registers{};
  std::uint32_t next_text = texts_address;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    std::uint32_t word = next_text;
    if (const auto* text = std::get_if<std::string>(&arguments[index])) {
      next_text = board.store_text(next_text, *text);
    } else {
      word = std::get<std::uint32_t>(arguments[index]);
    }
    if (index < registers.size()) {
      registers[index] = word;
    } else {
      // The fifth word has index 4 and lands at sp + 16, just above the four register slots.
      board.store_word(stack_pointer + 4 * index, word);
    }
  }
  set_argument_registers(board.cpu(), registers);
  board.cpu().set(Register::sp, stack_pointer);
  board.cpu().set(Register::ra, return_address);

  const std::size_t sent_before = board.console().size();
  const Outcome outcome =
      board.run(image.symbol(name), {.instructions = 1'000'000, .breakpoint = return_address});
  return {outcome.end, board.cpu().get(Register::v0), board.console().substr(sent_before)};
}
