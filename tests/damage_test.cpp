// A damaged stream may well boot a damaged kernel, as it has no checksum. But the loader must come
// to one of its own ends, and keep to its own memory on the way.

#include <gtest/gtest.h>

#include <random>

#include "tests/support/boot.h"

namespace {

void expect_an_orderly_end(Image& image) {
  const std::span<const std::uint8_t> header = image.stream();
  const std::uint32_t size = header[5] | header[6] << 8 | header[7] << 16 | header[8] << 24;
  Boot boot(image);
  if (header[0] >= 225) {
    EXPECT_TRUE(boot.halted(console::bad_properties));
  } else if (size == 0 || size > 0x017A0000) {
    EXPECT_TRUE(boot.halted(console::bad_size));
  } else if (boot.outcome.end == End::kernel_entered) {
    EXPECT_TRUE(boot.ended(End::kernel_entered, console::started, size));
  } else {
    EXPECT_TRUE(boot.halted(console::data_error, size));
  }
}

class Damage : public testing::TestWithParam<unsigned> {
 protected:
  const Bytes payload = machine_code(4096);
  Image intact = image_of_payload(payload);
  std::mt19937 random{GetParam()};
};

TEST_P(Damage, FlippedBitsEndInTheHandOffOrTheHalt) {
  const std::size_t size = intact.stream().size();
  for (int round = 0; round < 36; ++round) {
    // Damage in the body nearly always ends in a bad distance, so both ends get their own share.
    const std::size_t places[] = {random() % 18, random() % size, size - 1 - random() % 32};
    const std::size_t place = places[round % 3];
    const unsigned bit = random() % 8;
    SCOPED_TRACE(testing::Message() << "byte " << place << ", bit " << bit);
    Image image = intact;
    image.stream()[place] ^= 1 << bit;
    expect_an_orderly_end(image);
  }
}

TEST_P(Damage, CutTailIsADataError) {
  const std::span<const std::uint8_t> stream = intact.stream();
  for (int round = 0; round < 8; ++round) {
    const std::size_t cut = 1 + random() % (round % 2 == 0 ? 24 : stream.size() - 14);
    SCOPED_TRACE(testing::Message() << cut << " bytes cut");
    const Image image = image_of_stream({stream.data(), stream.data() + stream.size() - cut});
    EXPECT_TRUE(Boot(image).halted(console::data_error, payload.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Damage, testing::Range(0U, 6U));

}  // namespace
