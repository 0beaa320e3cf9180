/*
 * Calls the loader's format_number on the simulated board with a table of values, bases, widths
 * and flags. The buffer is first filled with a marker character, then the returned length, the
 * field and the bytes on both sides of it are checked. A field that is too long, too short or
 * misplaced thus fails even if its digits are right.
 */
#include <gtest/gtest.h>

#include "tests/support/checks.h"
#include "tests/support/routines.h"

namespace {

TEST(FormatNumber, WritesTheFieldAndNoOtherByte) {
  // A flag is set by any value but 0, also one whose low byte is 0.
  const std::uint32_t yes = 0x100;
  // Zeros go between the sign and the digits, as in "-00042", but any other pad character goes
  // before the sign, as in "***-42". A left-adjusted field is filled with blanks whatever the pad
  // character, and a width that is too small or negative cuts nothing.
  const struct {
    std::uint32_t value, base, negative;
    std::int32_t width;
    std::uint32_t left_adjust, pad_char, upper_case;
    std::string field;
  } cases[] = {
      {0, 10, 0, 0, 0, ' ', 0, "0"},
      {0x1234, 16, 0, 8, 0, '0', 0, "00001234"},
      {0x1234, 16, 0, 8, 0, ' ', 0, "    1234"},
      {0x1234, 16, 0, 8, yes, '0', 0, "1234    "},
      {0x9ABF, 16, 0, 0, 0, ' ', 0, "9abf"},
      {0x9ABF, 16, 0, 0, 0, ' ', yes, "9ABF"},
      {42, 10, yes, 6, 0, '0', 0, "-00042"},
      {42, 10, yes, 4, 0, '0', 0, "-042"},
      {42, 10, yes, 3, 0, '0', 0, "-42"},
      {42, 10, yes, 6, 0, '*', 0, "***-42"},
      {42, 10, yes, 6, yes, '0', 0, "-42   "},
      {42, 10, 0, -5, 0, '0', 0, "42"},
      {12345, 10, 0, 3, 0, '0', 0, "12345"},
      {0xFFFFFFFF, 2, yes, 0, 0, ' ', 0, "-" + std::string(32, '1')},
      {0xFFFFFFFF, 8, 0, 0, 0, ' ', yes, "37777777777"},
      {0xFFFFFFFF, 10, 0, 0, 0, ' ', 0, "4294967295"},
  };
  const std::uint32_t buffer = 0x80300000;
  Routines loader;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.field);
    // Starts one byte ahead of the buffer to catch a write before it. The longest field has 33
    // characters, so the 64 bytes also cover the eight markers checked behind it.
    loader.board.store(buffer - 1, Bytes(64, '#'));
    const auto result =
        loader.call("format_number", {buffer, test.value, test.base, test.negative,
                                      static_cast<std::uint32_t>(test.width), test.left_adjust,
                                      test.pad_char, test.upper_case});
    EXPECT_EQ(result.end, End::breakpoint);
    EXPECT_EQ(result.value, test.field.size());
    EXPECT_TRUE(ram_holds(loader.board, buffer - 1, bytes_of('#' + test.field + "########")));
  }
}

}  // namespace
