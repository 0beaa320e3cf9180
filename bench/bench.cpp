// Measures one boot of an image. Instructions are counted, since times would not repeat.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "tests/support/boot.h"

int main() try {
  // The payload is kept apart from the image because the started() check and the per-byte figure
  // both need it.
  const Bytes payload = read_file(mips_c_library);
  const Image image = image_of_payload(payload);
  Boot boot(image);
  if (const auto result = boot.started(payload); !result) {
    // A boot that went wrong would give figures that mean nothing, so it ends here, before any are
    // printed.
    throw std::runtime_error(std::string("the boot went wrong: ") + result.message());
  }

  const std::uint64_t instructions = boot.board.instructions();
  std::printf("%lu instructions from startup to the kernel, for a payload of %zu bytes\n",
              instructions, payload.size());
  // A payload of 1,000,000 bytes that takes 50,000,000 instructions prints 50.00. The goals are
  // only printed: a figure above its goal still exits with success.
  std::printf("instructions for each payload byte  %6.2f        (goal: at most 77.0)\n",
              static_cast<double>(instructions) / static_cast<double>(payload.size()));
  std::printf("loader code and messages            %6u bytes  (goal: at most 11264)\n",
              image.loader_size());
  // The stack grows down from stack_top, so the distance to the lowest pointer seen is the deepest
  // use.
  std::printf("stack used                          %6u bytes  (goal: at most 1024)\n",
              image.symbol("stack_top") - boot.board.lowest_stack_pointer());
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return EXIT_FAILURE;
}
