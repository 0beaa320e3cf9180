// From the decoded payload to the kernel's first instruction.

#include <gtest/gtest.h>

#include "tests/support/boot.h"
#include "tests/support/stream_writer.h"

namespace {

TEST(HandOff, KernelGetsItsPayloadAndTheFirmwaresArguments) {
  const Bytes payload = machine_code(5000);
  const Image image = image_of_payload(payload);
  // Covers a start at the payload's own address, one at the loader's run address, one through the
  // uncached alias of the first, and one above both. The loader must work and keep the four
  // arguments wherever the firmware put it.
  const Firmware firmwares[] = {
      {.load_address = 0x80060000, .arguments = {1, 0x80000002, 3, 0xFFFFFFF4}},
      {.load_address = 0x81800000, .arguments = {0, 0, 0, 0}},
      {.load_address = 0xA0060000, .arguments = {~0U, ~0U, ~0U, ~0U}},
      {.load_address = 0x83000000},
  };
  for (const Firmware& firmware : firmwares) {
    SCOPED_TRACE(*firmware.load_address);
    Boot boot(image, firmware, 5);
    EXPECT_TRUE(boot.started(payload));
    EXPECT_EQ(argument_registers(boot.board.cpu()), firmware.arguments);
    EXPECT_TRUE(boot.board.uart().seen_empty());
  }
}

TEST(HandOff, TreatsExactlyThePayloadsLinesAndJumpsBehindABarrier) {
  // A started line of 32 bytes counts as a whole: 33 bytes need 2. The last case stops after 3
  // bytes, yet 4 lines are due, as they follow from the header's size of 100.
  const struct {
    const char* name;
    Image image;
    std::uint32_t lines;
  } cases[] = {
      {"1 byte", image_of_payload(noise(1)), 1},
      {"32 bytes", image_of_payload(noise(32)), 1},
      {"33 bytes", image_of_payload(noise(33)), 2},
      {"4095 bytes", image_of_payload(noise(4095)), 128},
      {"3 of 100 bytes", image_of_stream(StreamWriter().literals("abc").end_marker().finish(100)),
       4},
  };
  for (const auto& [name, image, lines] : cases) {
    SCOPED_TRACE(name);
    const std::uint32_t all_printed = console::started.size();
    std::vector<Event> expected;
    // The console count in an event tells when it happened: the cache lines come after the
    // "decoded" text and before the last message, the sync and the jump after all output.
    add_cache_lines(expected, 0x80060000, lines, console::decoded.size());
    expected.push_back({Event::Kind::sync, 0, 0, all_printed});
    expected.push_back({Event::Kind::jr_hb, 0, 0x80060000, all_printed});

    std::vector<Event> events = Boot(image).board.events();
    // Drops what happened before the first byte of output, so that the exact comparison covers
    // just the treatment of the payload.
    std::erase_if(events, [](const Event& event) { return event.console_bytes == 0; });
    EXPECT_EQ(events, expected);
  }
}

}  // namespace
