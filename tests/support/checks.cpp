/*
 * Compares a board's RAM and events with what a test expects, and words the failures. Both RAM
 * checks end in same_bytes(), which names the first wrong byte by its address on the board. A
 * snapshot pairs a copy of the old RAM with a view of the live RAM, so the board must outlive it.
 */
#include "tests/support/checks.h"

#include <algorithm>

#include "host/hex.h"

namespace {

constexpr std::uint32_t ram_base = 0x80000000;

testing::AssertionResult same_bytes(std::span<const std::uint8_t> actual,
                                    std::span<const std::uint8_t> expected, std::uint32_t address) {
  // The three-iterator form relies on `expected` being at least as long as `actual`.
  if (std::equal(actual.begin(), actual.end(), expected.begin())) {
    return testing::AssertionSuccess();
  }
  const auto [is, should_be] = std::ranges::mismatch(actual, expected);
  // The unary plus prints the bytes as numbers, not as characters.
  return testing::AssertionFailure() << "the byte at " << hex(address + (is - actual.begin()))
                                     << " is " << +*is << ", not " << +*should_be;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Event& event) {
  // Indexed by the event's kind, so the names must keep the order of the enumerators.
  constexpr const char* kinds[] = {"cache", "sync", "ehb", "jr.hb", "mtc0"};
  return out << kinds[static_cast<int>(event.kind)] << ' ' << event.which << ' ' << hex(event.value)
             << " after " << event.console_bytes << " console bytes";
}

void add_cache_lines(std::vector<Event>& events, std::uint32_t first, std::uint32_t count,
                     std::uint32_t console_bytes) {
  for (std::uint32_t line = 0; line < count; ++line) {
    // The two operations alternate line by line, and the recorded events must do the same to
    // compare equal.
    events.push_back({Event::Kind::cache, 0x15, first + 32 * line, console_bytes});
    events.push_back({Event::Kind::cache, 0x10, first + 32 * line, console_bytes});
  }
}

testing::AssertionResult ram_holds(Board& board, std::uint32_t address, const Bytes& bytes) {
  return same_bytes(board.ram(address, bytes.size()), bytes, address);
}

RamSnapshot::RamSnapshot(Board& board)
    : now_(board.ram(ram_base, Board::ram_size)), before_(now_.begin(), now_.end()) {}

testing::AssertionResult RamSnapshot::changed_only(const std::vector<Range>& allowed) const {
  std::vector<Range> ranges = allowed;
  // An empty range at the end of RAM makes the loop check what lies behind the last allowed range
  // too.
  ranges.push_back({ram_base + Board::ram_size, ram_base + Board::ram_size});
  std::uint32_t from = ram_base;
  for (const Range& range : ranges) {
    if (range.begin < from) {
      return testing::AssertionFailure() << "the allowed ranges must ascend and not overlap";
    }
    const auto between = [&](std::span<const std::uint8_t> ram) {
      return ram.subspan(from - ram_base, range.begin - from);
    };
    // Only the gap from the previous range's end up to this one's beginning is compared.
    if (auto result = same_bytes(between(now_), between(before_), from); !result) {
      return result;
    }
    from = range.end;
  }
  return testing::AssertionSuccess();
}
