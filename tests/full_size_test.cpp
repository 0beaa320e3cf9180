#include <gtest/gtest.h>

#include "tests/support/boot.h"

namespace {

TEST(FullSize, PayloadThatEndsAtTheLinkAddressArrivesWhole) {
  // Code and noise in turn, for a stream of several MiB as a kernel with its file system has.
  const Bytes code = machine_code(300'000);
  Bytes payload;
  for (unsigned seed = 0; payload.size() < 0x017A0000; ++seed) {
    const Bytes fresh = noise(100'000, seed);
    payload.insert(payload.end(), code.begin(), code.end());
    payload.insert(payload.end(), fresh.begin(), fresh.end());
  }
  payload.resize(0x017A0000);

  Boot boot(image_of_payload(payload));
  ASSERT_TRUE(boot.started(payload));
  const Event last_line{Event::Kind::cache, 0x10, 0x817FFFE0,
                        static_cast<std::uint32_t>(console::decoded.size())};
  EXPECT_EQ(boot.board.events().end()[-3], last_line);
}

}  // namespace
