// Boot images for tests, made by the same tool as a user's, and the inputs to make them from.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "board/firmware.h"
#include "host/files.h"

struct Image {
  Bytes file;
  Segment segment;
  std::map<std::string, std::uint32_t> symbols;  // of the linked loader

  std::uint32_t symbol(const std::string& name) const { return symbols.at(name); }

  // The bytes of code and messages.
  std::uint32_t loader_size() const { return symbol("stream_start") - symbol("startup"); }

  // Inside the segment, so that a test can spoil it in ways that the tool would refuse.
  std::span<std::uint8_t> stream() { return std::span(segment.bytes).subspan(loader_size()); }
};

Image image_of_payload(const Bytes& payload);
Image image_of_stream(const Bytes& stream);

Bytes bytes_of(std::string_view text);

// Bytes that do not compress.
Bytes noise(std::size_t size, unsigned seed = 1);

// Comes with the cross compiler.
constexpr const char* mips_c_library = "/usr/mips-linux-gnu/lib/libc.so.6";

// Real MIPS code, which compresses as a kernel does. At most 1 MiB.
Bytes machine_code(std::size_t size);

// A stream header with `data` behind it.
Bytes stream_of(std::uint64_t decoded_size, const Bytes& data, std::uint8_t properties = 0x6D,
                std::uint32_t dictionary_size = 8 << 20);

void set_decoded_size(std::span<std::uint8_t> stream, std::uint64_t size);
