#include "loader/uart.h"

#include "image/layout.h"

namespace {

// A 16550 whose registers are whole words.
enum class UartRegister { transmit_holding = 0, line_status = 5 };

constexpr uint32_t transmit_holding_empty = 0x20;

volatile uint32_t& uart(UartRegister name) {
  return reinterpret_cast<volatile uint32_t*>(UART_ADDRESS)[static_cast<int>(name)];
}

void wait_until_empty() {
  while ((uart(UartRegister::line_status) & transmit_holding_empty) == 0) {
  }
}

}  // namespace

void uart_put_char(uint32_t ch) {
  wait_until_empty();
  uart(UartRegister::transmit_holding) = ch;
  // Any byte may be our last before the kernel sets the port up anew, which would drop it.
  wait_until_empty();
}
