#include "board/uart.h"

#include "board/cpu.h"
#include "host/hex.h"

namespace {

// A received byte is always waiting and the shift register is never idle, so that only a driver
// that looks at the one right bit gets through.
constexpr std::uint32_t data_ready = 0x01;
constexpr std::uint32_t holding_register_empty = 0x20;

}  // namespace

std::uint32_t Uart::read(std::uint32_t offset) {
  if (offset != line_status_register) {
    throw Fault("a read at " + hex(offset) + " from the UART, which is not its line status");
  }
  if (reads_left_ > 0) {
    --reads_left_;
    return data_ready;
  }
  seen_empty_ = true;
  return data_ready | holding_register_empty;
}

void Uart::write(std::uint32_t offset, std::uint32_t value) {
  if (offset != holding_register) {
    throw Fault("a store at " + hex(offset) + " from the UART, which is not its holding register");
  }
  if (!seen_empty_) {
    throw Fault("a store to the UART before its line status showed it empty");
  }
  send(value);
  seen_empty_ = false;
  reads_left_ = busy_reads_;
}
