// From the firmware's jump to the first instruction of load_kernel.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/checks.h"
#include "tests/support/images.h"

namespace {

// Boots one image on an emulated board and stops where load_kernel begins, to see what the startup
// code has done by then. The tests share the image but give each case a fresh board, so nothing
// carries over. The firmware's state is loaded first, registers and RAM are recorded next, and
// only then does the board run, so that differences found afterwards come from the startup code.
class Startup : public testing::Test {
 protected:
  // The instruction limit ends a run that never gets there, and `end` is then not End::breakpoint.
  Outcome run_to_load_kernel(Board& board, std::uint32_t entry) {
    return board.run(entry, {.instructions = 1'000'000, .breakpoint = image.symbol("load_kernel")});
  }

  // 0x8000 bytes less 31, so that the image's last word and last line are both part full.
  const Image image =
      image_of_stream(stream_of(1, noise(0x8000 - 31 - 13 - image_of_payload({1}).loader_size())));
};

TEST_F(Startup, ReachesLoadKernelAtTheLinkAddressFromAnyPlace) {
  const struct {
    const char* name;
    std::uint32_t place;
  } cases[] = {
      {"load address", 0x80060000},
      {"link address", 0x81800000},
      {"uncached window", 0xA0060000},
      {"link address, uncached", 0xA1800000},
      {"just below the link address", 0x817F8000},
      {"just above the image's copy", 0x81808000},
      {"far above, off any line", 0x83000004},
  };
  for (const auto& [name, place] : cases) {
    SCOPED_TRACE(name);
    Board board;
    const Firmware firmware{.load_address = place, .arguments = {1, 0, 0xFFFFFFFF, 0x87654321}};
    const std::uint32_t entry = firmware.load(board, image.segment);
    const std::uint32_t config = board.cpu().get(Cp0::config);
    // Taken after the load, so that the image as the firmware placed it does not count as a
    // change.
    const RamSnapshot ram(board);

    ASSERT_EQ(run_to_load_kernel(board, entry).end, End::breakpoint);
    EXPECT_EQ(argument_registers(board.cpu()), firmware.arguments);
    EXPECT_EQ(board.cpu().get(Register::sp), 0x8180A010);
    EXPECT_TRUE(ram_holds(board, 0x81800000, image.segment.bytes));
    EXPECT_TRUE(ram_holds(board, 0x81808000, Bytes(32)));
    EXPECT_EQ(board.console(), "");

    // The uncached alias of the link address counts as moved too: the addresses differ, so the
    // image is copied onto itself.
    const bool moved = place != 0x81800000;
    // Without a move, only the 32 bytes of statics at 0x81808000 may change.
    EXPECT_TRUE(ram.changed_only({{moved ? 0x81800000 : 0x81808000, 0x81808020}}));

    using enum Event::Kind;
    // The whole list is compared, so the order of the writes and barriers matters as much as their
    // values.
    std::vector<Event> expected = {{cp0_write, 18, 0},
                                   {cp0_write, 19, 0},
                                   {cp0_write, 13, 0},
                                   {cp0_write, 12, 0x10400000},
                                   {ehb},
                                   {cp0_write, 16, config | 1},
                                   {cp0_write, 9, 0},
                                   {cp0_write, 11, 0},
                                   {ehb}};
    if (moved) {
      // The image is 0x7FE1 bytes long, which is 1023 full lines and one byte, so 1024 lines are
      // expected.
      add_cache_lines(expected, 0x81800000, 0x8000 / 32);
      expected.push_back({sync});
    }
    EXPECT_EQ(board.events(), expected);
  }
}

// The emulator would run the copy either way. A real core would find stale lines.
TEST_F(Startup, CopyIsWholeBeforeTheFirstLineIsWrittenBack) {
  Board board;
  const std::uint32_t entry = Firmware{}.load(board, image.segment);
  std::uint32_t first_cache_operation = entry;
  // This searches the code where the firmware put it, so the breakpoint is met only if that cache
  // instruction runs before the jump to the copy.
  while (!Instruction{board.word(first_cache_operation)}.is_cache()) {
    first_cache_operation += 4;
  }
  ASSERT_EQ(board.run(entry, {.breakpoint = first_cache_operation}).end, End::breakpoint);
  EXPECT_TRUE(ram_holds(board, 0x81800000, image.segment.bytes));
}

TEST_F(Startup, ChangesOnlyItsOwnBitsOfStatusAndConfig) {
  const struct {
    std::uint32_t k0_before, status_before, status_after;
  } cases[] = {
      {0, 0x00000000, 0x10000000},
      {7, 0x2040FF1F, 0x3040FF00},  // CU1, BEV and IM stay; KSU, ERL, EXL and IE go
      {3, 0x10000401, 0x10000400},
  };
  for (const auto& [k0_before, status_before, status_after] : cases) {
    SCOPED_TRACE(status_before);
    Board board;
    const std::uint32_t entry =
        Firmware{.status = status_before, .config_k0 = k0_before}.load(board, image.segment);
    const std::uint32_t config = board.cpu().get(Cp0::config);
    ASSERT_EQ(config % 8, k0_before);
    ASSERT_EQ(board.cpu().get(Cp0::status), status_before);

    ASSERT_EQ(run_to_load_kernel(board, entry).end, End::breakpoint);
    EXPECT_EQ(board.cpu().get(Cp0::status), status_after);
    // The emulator's other Config bits are read-only, so only the record shows what was written.
    const Event write{Event::Kind::cp0_write, 16, config - k0_before + 3};
    // With K0 at 7 before, the value written must be config - 4, and it must be written exactly
    // once.
    EXPECT_EQ(std::ranges::count(board.events(), write), 1);
    EXPECT_EQ(board.cpu().get(Cp0::config), write.value);
  }
}

}  // namespace
