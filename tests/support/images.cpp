/*
 * Builds boot images by running the real image tool in a scratch folder, and makes the payloads
 * and streams that go into them. The finished file is read back and split into its segment, and
 * the symbols come from the linked loader's listing. Streams are put together here by hand, so
 * their headers may hold values that the tool would refuse.
 */
#include "tests/support/images.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "host/process.h"

namespace {

Image make_image(const Bytes& input, bool is_stream) {
  const ScratchFolder folder("build");
  const std::string input_path = folder / "input";
  write_file(input_path, input);

  // The tool takes a payload or a stream, and the one not given is passed as an empty argument.
  run_or_throw({"build/make-image", "build/device", is_stream ? "" : input_path,
                is_stream ? input_path : "", folder / "image"});

  Image image;
  image.file = read_file(folder / "image");
  image.segment = read_segment(image.file);

  std::istringstream listing(run_or_throw({"mips-linux-gnu-nm", folder / "image.debug"}));
  for (std::string address, type, name; listing >> address >> type >> name;) {
    // Only the low 32 bits are kept, so an address listed as ffffffff81800000 is stored as
    // 0x81800000.
    image.symbols[name] = std::stoull(address, nullptr, 16);
  }
  return image;
}

void set_little_endian(std::span<std::uint8_t> field, std::uint64_t value) {
  for (std::uint8_t& byte : field) {
    // Keeps the low byte, so 0x8090 in a field of four becomes 90 80 00 00.
    byte = value;
    value >>= 8;
  }
}

}  // namespace

Image image_of_payload(const Bytes& payload) { return make_image(payload, false); }

Image image_of_stream(const Bytes& stream) { return make_image(stream, true); }

Bytes bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

Bytes noise(std::size_t size, unsigned seed) {
  Bytes bytes(size);
  std::ranges::generate(bytes, std::mt19937(seed));
  return bytes;
}

Bytes machine_code(std::size_t size) {
  const Bytes library = read_file(mips_c_library);
  const std::uint8_t* const code = &library.at(0x40000);
  return {code, code + size};
}

Bytes stream_of(std::uint64_t decoded_size, const Bytes& data, std::uint8_t properties,
                std::uint32_t dictionary_size) {
  // One byte of properties, four of dictionary size and eight of decoded size come ahead of the
  // data.
  Bytes stream(13 + data.size());
  stream[0] = properties;
  set_little_endian(std::span(stream).subspan(1, 4), dictionary_size);
  set_decoded_size(stream, decoded_size);
  std::ranges::copy(data, stream.begin() + 13);
  return stream;
}

void set_decoded_size(std::span<std::uint8_t> stream, std::uint64_t size) {
  set_little_endian(stream.subspan(5, 8), size);
}
