#include "loader/console.h"

#include "loader/uart.h"

void console_write(const char* bytes, int32_t length) {
  if (length == 1 && bytes[0] == '\0') {
    return;
  }
  for (int32_t i = 0; i < length; ++i) {
    const uint8_t byte = bytes[i];
    uart_put_char(byte);
    if (byte == '\n') {
      uart_put_char('\r');
    }
  }
}
