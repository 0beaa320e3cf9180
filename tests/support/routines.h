#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "board/board.h"
#include "tests/support/images.h"

// Calls the routines of a finished image on the board, by the standard calling convention.
class Routines {
 public:
  // A word, or a text that is passed as the address of a copy with a NUL behind it.
  using Argument = std::variant<std::uint32_t, std::string>;

  struct Result {
    End end;  // End::breakpoint if the routine returned
    std::uint32_t value;
    std::string console;  // of this call alone
  };

  explicit Routines(std::uint64_t uart_busy_reads = 0);

  Result call(const std::string& name, const std::vector<Argument>& arguments);

  static constexpr std::uint32_t stack_pointer = 0x80200000;

  const Image image = image_of_payload({1});
  Board board;
};
