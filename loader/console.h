#pragma once

#include <stdint.h>

// Writes `length` bytes, with a carriage return behind (not ahead of) each line feed. A run that is
// one NUL byte and no more stands for the empty text, and writes nothing.
extern "C" void console_write(const char* bytes, int32_t length);
