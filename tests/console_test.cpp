// uart_put_char and console_write. The board itself faults on any misuse of the UART.

#include <gtest/gtest.h>

#include "tests/support/routines.h"

using namespace std::string_literals;

namespace {

TEST(Console, WritesRunsThroughASlowUartAndWaitsForTheLastByte) {
  // The cases with a length of 0 or -1 pass this address, so console_write has to look at the
  // length before it reads a byte.
  const std::uint32_t unreadable = 0x84000000;
  const struct {
    const char* name;
    Routines::Argument bytes;
    std::int32_t length;
    std::string sent;
  } cases[] = {
      {"one byte", "AB", 1, "A"},
      {"line feeds", "a\nb\n\n", 5, "a\n\rb\n\r\n\r"},
      {"carriage return of the caller's", "\r\n", 2, "\r\n\r"},
      {"high bytes", "\x8A\xFF", 2, "\x8A\xFF"},
      {"NUL alone", "", 1, ""},
      {"NUL in company", "\0A\0"s, 3, "\0A\0"s},
      {"no bytes", unreadable, 0, ""},
      {"negative length", unreadable, -1, ""},
  };
  Routines loader(3);
  for (const auto& [name, bytes, length, sent] : cases) {
    SCOPED_TRACE(name);
    const auto result = loader.call("console_write", {bytes, static_cast<std::uint32_t>(length)});
    EXPECT_EQ(result.end, End::breakpoint);
    EXPECT_EQ(result.console, sent);
    // The call may not return while the last byte is still in the UART, as whatever runs next
    // could rely on its having been sent.
    EXPECT_TRUE(loader.board.uart().seen_empty());
  }
  // The carriage return after a line feed is added by console_write; uart_put_char sends just the
  // byte it is given.
  EXPECT_EQ(loader.call("uart_put_char", {0x0AU}).console, "\n");
}

TEST(Console, UartThatNeverEmptiesHoldsTheBootAheadOfItsFirstByte) {
  const Image image = image_of_payload({1});
  Board board(Uart::never_empties);
  const Outcome outcome =
      board.run(Firmware{}.load(board, image.segment), {.instructions = 1'000'000});
  EXPECT_EQ(outcome.end, End::bound_reached);
  EXPECT_EQ(board.console(), "");
}

}  // namespace
