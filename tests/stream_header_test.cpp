// The loader's own reading of the header. The image tool refuses bad ones, so they are patched in.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/boot.h"

namespace {

// Too little data to start the range coder: an accepted header leads straight to a data error.
Image image_with_header(std::uint8_t properties, std::uint32_t dictionary, std::uint64_t size) {
  Image image = image_of_stream(stream_of(1, Bytes(3)));
  std::ranges::copy(stream_of(size, {}, properties, dictionary), image.stream().begin());
  return image;
}

TEST(StreamHeader, AcceptedHeaderEndsUpInTheStatics) {
  const struct {
    std::uint8_t properties;
    std::uint32_t dictionary;
    std::uint64_t size;
    std::uint32_t lc, lp, pb, decoded_size;
  } cases[] = {
      {0x6D, 0x00800000, 0x015642D5, 1, 2, 2, 0x015642D5},    {0, 0, 1, 0, 0, 0, 1},
      {44, 0xFFFFFFFF, 0xFFFFFFFF'00008090, 8, 4, 0, 0x8090}, {45, 1, 0x1'00000002, 0, 0, 1, 2},
      {224, 0x12345678, 0x017A0000, 8, 4, 4, 0x017A0000},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(+test.properties);
    const Image image = image_with_header(test.properties, test.dictionary, test.size);
    Boot boot(image);
    EXPECT_TRUE(boot.halted(console::data_error));
    EXPECT_EQ(boot.statics(), (std::vector<std::uint32_t>{
                                  3, image.symbol("stream_start") + 13, test.lc, test.lp, test.pb,
                                  image.symbol("workspace_base"), test.decoded_size, 0x80060000}));
  }
}

TEST(StreamHeader, BadPropertiesHaltOnceTheWholeHeaderIsRead) {
  for (const std::uint8_t properties : {225, 255}) {
    SCOPED_TRACE(+properties);
    // The size is bad too, but the properties come first.
    const Image image = image_with_header(properties, 0, 0x7FFFFFFF);
    Boot boot(image);
    EXPECT_TRUE(boot.halted(console::bad_properties));
    EXPECT_EQ(boot.statics(), (std::vector<std::uint32_t>{3, image.symbol("stream_start") + 13, 0,
                                                          0, 0, 0, 0x7FFFFFFF, 0x80060000}));
  }
}

TEST(StreamHeader, SizeOutsideTheLoadAreaHaltsBeforeAnythingIsDecoded) {
  Image image = image_of_payload(noise(100));
  for (const std::uint64_t size : {0UL, 0x1'00000000UL, 0x017A0001UL, 0x80000000UL, UINT64_MAX}) {
    SCOPED_TRACE(size);
    set_decoded_size(image.stream(), size);
    EXPECT_TRUE(Boot(image).halted(console::bad_size));
  }
}

}  // namespace
