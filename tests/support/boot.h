// One whole boot of an image, and what the console shows of each way that it can go.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/firmware.h"
#include "tests/support/checks.h"
#include "tests/support/images.h"

namespace console {

const std::string banner = "\n\r\n\rTalvery kernel loader for AR7XXX/AR9XXX\n\r";
const std::string halted = "\n\rSystem halted!\n\r";
const std::string decoded = banner + "Decompressing kernel... done!\n\r";
const std::string started = decoded + "Starting kernel at 80060000...\n\r\n\r";
const std::string data_error = banner + "Decompressing kernel... failed, data error!\n\r" + halted;
const std::string bad_properties = banner + "Incorrect LZMA stream properties!\n\r" + halted;
const std::string bad_size = banner + "Incorrect LZMA stream size!\n\r" + halted;

}  // namespace console

class Boot {
 public:
  explicit Boot(const Image& image, const Firmware& firmware = {},
                std::uint64_t uart_busy_reads = 0);

  // The kernel was entered, and `payload` is all that was written below the link address.
  testing::AssertionResult started(const Bytes& payload);

  // The loader halted with this on the console, and wrote no more than `written` payload bytes.
  testing::AssertionResult halted(const std::string& console, std::uint32_t written = 0);

  // Both check this too: the loader's copy is whole, and above it nothing was written but the
  // statics, 1 KiB of stack and the workspace.
  testing::AssertionResult ended(End end, const std::string& console, std::uint32_t written);

  std::vector<std::uint32_t> statics() const;

  Board board;
  Outcome outcome;

 private:
  // By the properties byte of the stream; the workspace is empty if the header was rejected.
  std::uint32_t workspace_end() const;

  Image image_;
  std::optional<RamSnapshot> ram_;
};
