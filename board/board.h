// The emulated board: a core, RAM and a UART, with a record of what the code did to them.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/cpu.h"
#include "board/instruction.h"
#include "board/uart.h"
#include "host/files.h"

// An instruction whose effect the emulator does not model, caches above all.
struct Event {
  enum class Kind { cache, sync, ehb, jr_hb, cp0_write };

  Kind kind;
  std::uint32_t which = 0;          // the cache operation, or a register's number + 32 * select
  std::uint32_t value = 0;          // the address, or the value written
  std::uint32_t console_bytes = 0;  // how many had been sent by then

  bool operator==(const Event&) const = default;
};

enum class End { kernel_entered, halted, fault, bound_reached, breakpoint };

struct Outcome {
  End end;
  std::uint32_t address;  // of the instruction at which the run ended
  std::string fault;
};

std::ostream& operator<<(std::ostream& out, End end);
std::ostream& operator<<(std::ostream& out, const Outcome& outcome);

struct RunLimits {
  // Over twice what the largest payload takes when it does not compress at all.
  std::uint64_t instructions = 12'000'000'000;
  std::optional<std::uint32_t> breakpoint;
};

class Board {
 public:
  static constexpr std::uint32_t ram_size = 64 << 20;

  // RAM starts full of junk, none of it zero.
  explicit Board(std::uint64_t uart_busy_reads = 0);

  // RAM, by addresses in either window.
  std::span<std::uint8_t> ram(std::uint32_t address, std::size_t size);
  void store(std::uint32_t address, std::span<const std::uint8_t> bytes);
  void store_word(std::uint32_t address, std::uint32_t value);
  std::uint32_t word(std::uint32_t address) const;

  // Stores `text` and a NUL, and returns the next word boundary behind them.
  std::uint32_t store_text(std::uint32_t address, const std::string& text);

  // The kernel counts as entered when the code itself jumps to the kernel load address.
  Outcome run(std::uint32_t start, const RunLimits& limits = {});

  Cpu& cpu() { return cpu_; }
  const Uart& uart() const { return uart_; }
  const std::string& console() const { return uart_.sent(); }

  // These three cover all runs up to the kernel's entry.
  const std::vector<Event>& events() const { return events_; }
  std::uint64_t instructions() const { return instructions_; }
  std::uint32_t lowest_stack_pointer() const { return lowest_stack_pointer_; }

 private:
  void record(Instruction instruction);
  std::uint32_t operand_address(Instruction instruction) const;
  std::uint32_t uart_offset(unsigned size) const;
  std::uint32_t read_register(std::uint32_t physical, unsigned size);
  void write_register(std::uint32_t physical, unsigned size, std::uint32_t value);

  Bytes ram_;
  Cpu cpu_;
  Uart uart_;
  std::vector<Event> events_;
  std::uint64_t instructions_ = 0;
  std::uint32_t lowest_stack_pointer_ = UINT32_MAX;
  std::uint32_t pc_ = 0;
  bool kernel_runs_ = false;
};
