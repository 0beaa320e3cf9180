#pragma once

#include <stdint.h>

// Sends the low 8 bits of `ch`, on whatever line settings the boot firmware left.
extern "C" void uart_put_char(uint32_t ch);
