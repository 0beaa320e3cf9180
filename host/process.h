#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A program and its arguments. No shell ever reads them.
using Command = std::vector<std::string>;

struct ProcessResult {
  bool succeeded;
  std::string output;  // standard output and standard error together
};

ProcessResult run_process(const Command& command, const std::filesystem::path& folder = ".");

// Returns the command's output, or throws it if the command failed.
std::string run_or_throw(const Command& command, const std::filesystem::path& folder = ".");
