#pragma once

#include <stdint.h>

// Writes the magnitude `value` as a field of at least `width` characters, with no NUL behind it,
// and returns the field's length. That is never more than the larger of `width` and 33.
extern "C" int32_t format_number(char* buffer, uint32_t value, uint32_t base, uint32_t negative,
                                 int32_t width, uint32_t left_adjust, char pad_char,
                                 uint32_t upper_case);
