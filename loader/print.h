// Formatted output to the serial console. A conversion has its parts in this order, each but the
// last optional:
//
//   %  l  -  0  width  .precision  one of b o O u U d D x X c s
//
// Every argument is one 32-bit word; "l" and the precision change nothing. Any other last byte
// prints itself. A field or a run of plain text of more than 256 bytes halts the loader.
#pragma once

#include <stdarg.h>

extern "C" void console_printf(const char* format, ...);

// On this processor a va_list is the address of the first argument word.
extern "C" void lp_Print(const char* format, va_list arguments);
