#include "loader/print.h"

#include <stdint.h>

#include "loader/console.h"
#include "loader/cpu.h"
#include "loader/format_number.h"

static_assert(sizeof(va_list) == sizeof(uint32_t*));

namespace {

// For a field and for a run of plain text alike.
constexpr int32_t max_length = 256;

// The link puts this ahead of all other messages.
[[gnu::section(".empty_message")]] alignas(4) const char empty_message[4] = "";

struct Conversion {
  bool left_adjust;
  char pad_char;
  int32_t width;
  uint8_t character;
};

void halt_if_too_long(int32_t length) {
  static constexpr char message[] = "fatal error in lp_Print!";
  if (length > max_length) {
    console_write(message, sizeof message - 1);
    halt();
  }
}

// The length of `text` up to its NUL or its first `stop`.
int32_t length_up_to(const char* text, char stop) {
  int32_t length = 0;
  while (text[length] != '\0' && text[length] != stop) {
    ++length;
  }
  return length;
}

bool skip(const char*& format, char expected) {
  const bool found = *format == expected;
  if (found) {
    ++format;
  }
  return found;
}

// A number stops growing once it is past the limit, so that no run of digits can wrap it.
int32_t read_number(const char*& format) {
  int32_t number = 0;
  for (; *format >= '0' && *format <= '9'; ++format) {
    if (number <= max_length) {
      number = number * 10 + (*format - '0');
    }
  }
  return number;
}

// Moves `format` from behind the "%" to the conversion character.
Conversion read_conversion(const char*& format) {
  skip(format, 'l');
  const bool left_adjust = skip(format, '-');
  const char pad_char = skip(format, '0') ? '0' : ' ';
  const int32_t width = read_number(format);
  if (skip(format, '.')) {
    read_number(format);
  }
  return {left_adjust, pad_char, width, static_cast<uint8_t>(*format)};
}

// 0 for a conversion that is not a number.
uint32_t base_of(uint8_t character) {
  switch (character) {
    case 'b':
      return 2;
    case 'o':
    case 'O':
      return 8;
    case 'd':
    case 'D':
    case 'u':
    case 'U':
      return 10;
    case 'x':
    case 'X':
      return 16;
    default:
      return 0;
  }
}

void write_number(char* field, const Conversion& conversion, uint32_t base, uint32_t word) {
  // Digits and sign alone always fit.
  halt_if_too_long(conversion.width);
  const bool is_signed = conversion.character == 'd' || conversion.character == 'D';
  const bool negative = is_signed && static_cast<int32_t>(word) < 0;
  console_write(field, format_number(field, negative ? -word : word, base, negative,
                                     conversion.width, conversion.left_adjust, conversion.pad_char,
                                     conversion.character == 'X'));
}

void write_text(char* field, const Conversion& conversion, const char* text, int32_t text_length) {
  const int32_t length = conversion.width > text_length ? conversion.width : text_length;
  halt_if_too_long(length);
  const int32_t start = conversion.left_adjust ? 0 : length - text_length;
  for (int32_t i = 0; i < length; ++i) {
    field[i] = i >= start && i < start + text_length ? text[i - start] : ' ';
  }
  console_write(field, length);
}

}  // namespace

void lp_Print(const char* format, va_list arguments) {
  char field[max_length];
  for (;;) {
    const int32_t run_length = length_up_to(format, '%');
    halt_if_too_long(run_length);
    console_write(format, run_length);
    format += run_length;
    if (!skip(format, '%')) {
      break;
    }

    const Conversion conversion = read_conversion(format);
    if (conversion.character == '\0') {
      break;
    }
    if (const uint32_t base = base_of(conversion.character); base != 0) {
      write_number(field, conversion, base, va_arg(arguments, uint32_t));
    } else if (conversion.character == 'c') {
      const char character = static_cast<char>(va_arg(arguments, uint32_t));
      write_text(field, conversion, &character, 1);
    } else if (conversion.character == 's') {
      const char* text = va_arg(arguments, const char*);
      write_text(field, conversion, text, length_up_to(text, '\0'));
    } else {
      console_write(format, 1);
    }
    ++format;
  }
  // Marks the end of the message for the console, which sends nothing for it.
  console_write(empty_message, 1);
}

void console_printf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  lp_Print(format, arguments);
  va_end(arguments);
}
