#include "loader/format_number.h"

namespace {

void reverse(char* text, int32_t length) {
  for (char* last = text + length - 1; text < last; ++text, --last) {
    const char first = *text;
    *text = *last;
    *last = first;
  }
}

}  // namespace

// Division yields the last digit first, so the field is built back to front and then turned round.
int32_t format_number(char* buffer, uint32_t value, uint32_t base, uint32_t negative, int32_t width,
                      uint32_t left_adjust, char pad_char, uint32_t upper_case) {
  const char digit_ten = upper_case ? 'A' : 'a';
  int32_t text_length = 0;
  do {
    const uint32_t digit = value % base;
    buffer[text_length++] = static_cast<char>(digit < 10 ? '0' + digit : digit_ten + digit - 10);
    value /= base;
  } while (value != 0);
  if (negative) {
    buffer[text_length++] = '-';
  }

  const char fill = left_adjust ? ' ' : pad_char;
  int32_t length = text_length;
  while (length < width) {
    buffer[length++] = fill;
  }
  // Zeros belong between the sign and the digits.
  if (negative && fill == '0') {
    buffer[text_length - 1] = '0';
    buffer[length - 1] = '-';
  }

  reverse(buffer, left_adjust ? text_length : length);
  return length;
}
