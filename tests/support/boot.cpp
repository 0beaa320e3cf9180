/*
 * Runs an image to its end as soon as a Boot is constructed, then lets a test judge the result.
 * The checks compare the outcome, the console text and all RAM against a snapshot taken between
 * loading and running. Both public verdicts go through ended(), which holds the rules common to
 * success and failure.
 */
#include "tests/support/boot.h"

Boot::Boot(const Image& image, const Firmware& firmware, std::uint64_t uart_busy_reads)
    : board(uart_busy_reads), image_(image) {
  const std::uint32_t entry = firmware.load(board, image.segment);
  ram_.emplace(board);
  outcome = board.run(entry);
}

testing::AssertionResult Boot::started(const Bytes& payload) {
  const auto result = ended(End::kernel_entered, console::started, payload.size());
  return result ? ram_holds(board, 0x80060000, payload) : result;
}

testing::AssertionResult Boot::halted(const std::string& console, std::uint32_t written) {
  return ended(End::halted, console, written);
}

testing::AssertionResult Boot::ended(End end, const std::string& console, std::uint32_t written) {
  if (outcome.end != end || board.console() != console) {
    return testing::AssertionFailure()
           << outcome << ", with " << testing::PrintToString(board.console());
  }
  if (auto result = ram_holds(board, 0x81800000, image_.segment.bytes); !result) {
    return result << ", in the loader's copy";
  }
  const std::uint32_t stack_top = image_.symbol("stack_top");
  // changed_only() needs these in ascending order. The last range runs from the stack straight on
  // through the workspace.
  return ram_->changed_only({{0x80060000, 0x80060000 + written},
                             {0x81800000, image_.symbol("loader_statics") + 32},
                             {stack_top - 1024, workspace_end()}});
}

std::vector<std::uint32_t> Boot::statics() const {
  std::vector<std::uint32_t> words(8);
  for (std::size_t index = 0; index < words.size(); ++index) {
    words[index] = board.word(image_.symbol("loader_statics") + 4 * index);
  }
  return words;
}

std::uint32_t Boot::workspace_end() const {
  const std::uint32_t base = image_.symbol("workspace_base");
  // The loader prints this word only once it has accepted the header.
  if (board.console().find("Decompressing") == std::string::npos) {
    return base;
  }
  const unsigned properties = image_.segment.bytes[image_.loader_size()];
  // The properties byte is (pb * 5 + lp) * 9 + lc, and each probability takes a word. For 0x6D, lc
  // + lp is 1 + 2, so 1846 + 6144 words make 31960 bytes.
  return base + 4 * (1846 + (768 << (properties % 9 + properties / 9 % 5)));
}
