// console_printf and lp_Print.

#include <gtest/gtest.h>

#include "tests/support/checks.h"
#include "tests/support/routines.h"

using namespace std::string_literals;

namespace {

// The first argument is the format and must be a string, since expect_each reads it as one for its
// trace. The rest are the words for its conversions.
struct Case {
  std::vector<Routines::Argument> format_and_words;
  std::string sent;
};

// Uses one loader for all cases, so a call that left something behind could upset the next. The
// end is passed in because a normal return and a halt are checked alike.
void expect_each(Routines& loader, End end, const std::vector<Case>& cases) {
  for (const auto& [format_and_words, sent] : cases) {
    SCOPED_TRACE(std::get<std::string>(format_and_words[0]));
    const auto result = loader.call("console_printf", format_and_words);
    EXPECT_EQ(result.end, end);
    EXPECT_EQ(result.console, sent);
  }
}

// A character is the low byte of its word, so 0x148 prints H, and it is padded with blanks even
// after a 0 flag. A NUL goes unsent when it is the whole field, but with a width of 2 it follows
// its blank, as in console_write's own cases.
TEST(Print, ConvertsNumbersCharactersAndStrings) {
  Routines loader;
  expect_each(loader, End::breakpoint,
              {
                  {{""}, ""},
                  {{"at %08x...\n\n", 0x60000U}, "at 00060000...\n\r\n\r"},
                  {{"%b %o %O %x %X", 5U, 8U, 9U, 0x1AFU, 0x1AFU}, "101 10 11 1af 1AF"},
                  {{"%u %U %x", -1U, -2U, -3U}, "4294967295 4294967294 fffffffd"},
                  {{"%d %D %d %d", -5U, -6U, 0U, 0x7FFFFFFFU}, "-5 -6 0 2147483647"},
                  {{"%d", 0x80000000U}, "-2147483648"},
                  {{"%05d|%-05d|%-5d|%5d", -3U, -3U, -3U, -3U}, "-0003|-3   |-3   |   -3"},
                  {{"%c|%3c|%-3c|%03c", 0x148U, 0x61U, 0xE9U, 0x0AU}, "H|  a|\xE9  |  \n\r"},
                  {{"%c|%1c|%2c", 0U, 0U, 0U}, "|| \0"s},
                  {{"%5s|%-5s|%05s|%2s", "abc", "abc", "abc", "abc"}, "  abc|abc  |  abc|abc"},
                  {{"%s|%3s|%s", "", "", "%d\n\x80"}, "|   |%d\n\r\x80"},
              });
}

// The order is l, minus, 0, width, a point with digits, then the letter. A part out of place ends
// the conversion: it is printed itself and the rest is plain text, so "%0-5d" gives "-5d". The
// digits after the point are read but have no effect, so "%.1s" still prints all of "abc".
TEST(Print, ReadsAConversionsPartsInOneOrderOnly) {
  Routines loader;
  expect_each(loader, End::breakpoint,
              {
                  {{"%ld|%l-03.9d|%008x|%10d", 1U, 2U, 3U, 4U}, "1|2  |00000003|         4"},
                  {{"%.d|%.1s|%5.2x|%.99999999999d", 1U, "abc", 255U, 2U}, "1|abc|   ff|2"},
                  // None of these takes a word, so the 7 is left for the end.
                  {{"%%|%-5%|%q|%B|%5S|%\xE9|%\xB1|%300q|%d", 7U}, "%|%|q|B|S|\xE9|\xB1|q|7"},
                  {{"%lld|%-ld|%5ld|%0-5d|%5-d|%--d|%..d|%d", 7U}, "ld|ld|ld|-5d|-d|-d|.d|7"},
                  {{"a%\0never"s}, "a"},
                  {{"b%l-05.3\0never"s}, "b"},
              });
}

TEST(Print, HaltsOnARunOrFieldOfMoreThan256Bytes) {
  const std::string longest(256, 'x');
  const std::string spaces(255, ' ');
  const std::string fatal = "fatal error in lp_Print!";
  Routines loader;
  // Taken before the first call, so the check at the end covers the accepted cases as well as
  // those that halt.
  const RamSnapshot ram(loader.board);
  expect_each(loader, End::breakpoint,
              {
                  {{longest + "%s" + longest, longest}, longest + longest + longest},
                  {{"%256d%-256c%256s", 1U, 0x32U, "3"}, spaces + "12" + spaces + spaces + "3"},
              });
  // What came before the item that is too long is still sent, as the "1" in the second case, but
  // nothing of the item itself. The last two widths do not fit a signed 32-bit number: 4294967297
  // would wrap to 1 and pass for a small one.
  expect_each(loader, End::halted,
              {
                  {{longest + "x%d", 1U}, fatal},
                  {{"%d" + longest + "x", 1U}, "1" + fatal},
                  {{"a%257d", 1U}, "a" + fatal},
                  {{"%257c", 1U}, fatal},
                  {{"%-257s", ""}, fatal},
                  {{"%s", longest + "x"}, fatal},
                  {{"%s", std::string(2000, 'x')}, fatal},
                  {{"%2560x", 1U}, fatal},
                  {{"%2147483648s", ""}, fatal},
                  {{"%4294967297d", 1U}, fatal},
              });

  // Beside the texts passed in, only 1 KiB of stack and the arguments' slots were written.
  const std::uint32_t stack = Routines::stack_pointer;
  // The 16 bytes above the stack pointer are the space that the MIPS calling convention has the
  // caller reserve for the four register arguments, so a routine may write there.
  EXPECT_TRUE(ram.changed_only({{0x80100000, 0x80101000}, {stack - 1024, stack + 16}}));
  EXPECT_GT(loader.board.lowest_stack_pointer(), stack - 1024);
}

TEST(Print, FormatterTakesTheAddressOfTheArgumentWords) {
  Routines loader;
  // The second string serves as the array of words in big-endian order: its first four bytes are
  // 0x12345678, and the low byte of the next word, "wxyz", is the z.
  EXPECT_EQ(loader.call("lp_Print", {"%x %c", "\x12\x34\x56\x78wxyz"}).console, "12345678 z");
}

}  // namespace
