// What several tests expect of a board after a run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "board/board.h"

std::ostream& operator<<(std::ostream& out, const Event& event);

// Appends both cache operations for each of `count` lines.
void add_cache_lines(std::vector<Event>& events, std::uint32_t first, std::uint32_t count,
                     std::uint32_t console_bytes = 0);

testing::AssertionResult ram_holds(Board& board, std::uint32_t address, const Bytes& bytes);

struct Range {
  std::uint32_t begin;
  std::uint32_t end;
};

// All of a board's RAM as it was at one moment.
class RamSnapshot {
 public:
  explicit RamSnapshot(Board& board);

  testing::AssertionResult changed_only(const std::vector<Range>& allowed) const;

 private:
  std::span<const std::uint8_t> now_;
  Bytes before_;
};
