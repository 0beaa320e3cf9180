/*
 * Reads and writes whole files and makes scratch folders, turning a failed operation into a
 * system_error that names the action and the path.
 */
#include "host/files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The default for `error` is evaluated at each call, so call this before anything else can change
// errno.
[[noreturn]] void fail(const std::string& action, const fs::path& path, int error = errno) {
  throw std::system_error(error, std::generic_category(),
                          "cannot " + action + " '" + path.string() + "'");
}

}  // namespace

std::uintmax_t file_length(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t length = fs::file_size(path, error);
  if (error) {
    fail("read", path, error.value());
  }
  return length;
}

Bytes read_file(const fs::path& path) {
  Bytes bytes(file_length(path));
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
  // A file that shrank since it was measured reads short and fails here; one that grew is cut at
  // the old length.
  if (!file) {
    fail("read", path);
  }
  return bytes;
}

void write_file(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  // Closing flushes the buffer, so a full disk may show only now.
  file.close();
  if (!file) {
    fail("write", path);
  }
}

ScratchFolder::ScratchFolder(const fs::path& parent) {
  std::string name = fs::absolute(parent / ".scratch-XXXXXX");
  // Replaces the X's inside `name`, so path_ is set afterwards.
  if (mkdtemp(name.data()) == nullptr) {
    fail("write into", parent);
  }
  path_ = name;
}

ScratchFolder::~ScratchFolder() {
  // Takes the error, as a destructor must not throw.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}
