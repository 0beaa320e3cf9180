/*
 * Runs a program to its end and returns what it printed, with whether it succeeded. Output goes
 * through a temporary file that is read back once the child is gone.
 */
#include "host/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

// The command must hold at least the program's name, which is looked up in PATH.
ProcessResult run_process(const Command& command, const std::filesystem::path& folder) {
  std::vector<char*> arguments;
  for (const std::string& word : command) {
    arguments.push_back(const_cast<char*>(word.c_str()));
  }
  arguments.push_back(nullptr);

  // Unlike a pipe, a file cannot fill up and block the child while the parent waits.
  const std::unique_ptr<FILE, int (*)(FILE*)> log(std::tmpfile(), std::fclose);
  if (!log) {
    throw std::system_error(errno, std::generic_category(), "cannot make a temporary file");
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_adddup2(&actions, fileno(log.get()), STDOUT_FILENO);
  // Both streams share one file position, so neither overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, fileno(log.get()), STDERR_FILENO);
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error instead of setting errno.
  if (error != 0) {
    throw std::system_error(error, std::generic_category(), "cannot run " + command[0]);
  }

  int status = 0;
  // A status of 0 means exit code 0 and no signal.
  ProcessResult result{waitpid(child, &status, 0) == child && status == 0, ""};
  // The child's writes moved the shared position to the end.
  std::rewind(log.get());
  for (int byte = 0; (byte = std::fgetc(log.get())) != EOF;) {
    result.output += static_cast<char>(byte);
  }
  return result;
}

std::string run_or_throw(const Command& command, const std::filesystem::path& folder) {
  const ProcessResult result = run_process(command, folder);
  if (!result.succeeded) {
    throw std::runtime_error(command[0] + " failed: " + result.output);
  }
  return result.output;
}
