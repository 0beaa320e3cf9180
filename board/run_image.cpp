// Boots an image on the emulated board and shows its serial console. `make run` runs this.

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "board/board.h"
#include "board/firmware.h"

namespace {

// Far below the default bound, since a kernel may run on without an end that the board would
// notice.
constexpr RunLimits kernel_limits{.instructions = 200'000'000};

bool run_image(const char* path) {
  Board board;
  const Firmware firmware;
  const Outcome boot = board.run(firmware.load(board, read_segment(read_file(path))));
  if (boot.end != End::kernel_entered) {
    // The console is shown here too, as it may hold the loader's own message.
    std::cout << board.console() << "\nBoard: no kernel entered; " << boot << '\n';
    return false;
  }
  // Goes on from the kernel's entry with the registers and RAM that the loader left.
  const Outcome kernel = board.run(boot.address, kernel_limits);
  std::cout << board.console() << "\nBoard: " << boot << ", then " << kernel << '\n';
  // However the kernel's run ended, even in a fault, entering it counts as success.
  return true;
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 2) {
    throw std::runtime_error("usage: run-image IMAGE");
  }
  return run_image(argv[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return EXIT_FAILURE;
}
