// Makes a boot image from a payload or from a ready-made LZMA stream. `make image` runs this.

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "host/files.h"
#include "host/process.h"
#include "image/elf_wrapper.h"
#include "image/limits.h"

namespace fs = std::filesystem;

namespace {

struct Request {
  fs::path loader_folder;  // holds loader.o and loader.ld
  fs::path payload;
  fs::path stream;
  fs::path image;
};

// The programs that we call work in a scratch folder on files of fixed names. So none of them
// takes a user's path for an option, and no path finds its way into what they write.
Bytes compress(const Bytes& payload, const ScratchFolder& work) {
  write_file(work / "payload", payload);
  run_or_throw({"lzma_alone", "e", "payload", "compressed", "-lc1", "-lp2", "-pb2", "-d23"},
               work.path());
  return read_file(work / "compressed");
}

Bytes obtain_stream(const Request& request, const ScratchFolder& work) {
  if (request.payload.empty() == request.stream.empty()) {
    throw std::runtime_error(std::string(request.payload.empty() ? "neither" : "both") +
                             " of PAYLOAD and STREAM given; name exactly one");
  }
  if (request.stream.empty()) {
    check_fits_load_area("the payload", file_length(request.payload));
    return compress(read_file(request.payload), work);
  }
  check_stream_length(file_length(request.stream));
  return read_file(request.stream);
}

struct LinkedLoader {
  Bytes elf;    // at the link address, with symbols and debug information
  Bytes image;  // code, messages and stream
};

LinkedLoader link_loader(const fs::path& folder, const Bytes& stream, const ScratchFolder& work) {
  write_file(work / "stream", stream);
  run_or_throw({"mips-linux-gnu-ld", "--fatal-warnings", "--gc-sections", "--orphan-handling=error",
                folder / "loader.o", "--format=binary", "stream", "--script", folder / "loader.ld",
                "--output=linked"},
               work.path());
  run_or_throw({"mips-linux-gnu-objcopy", "--output-target=binary", "linked", "image"},
               work.path());
  return {read_file(work / "linked"), read_file(work / "image")};
}

void check_may_replace(const fs::path& path, const Request& request) {
  if (!fs::exists(path)) {
    return;
  }
  if (!fs::is_regular_file(path)) {
    throw std::runtime_error("'" + path.string() + "' is not a regular file; name another IMAGE");
  }
  if (fs::equivalent(path, request.payload.empty() ? request.stream : request.payload)) {
    throw std::runtime_error("'" + path.string() + "' is the input itself; name another IMAGE");
  }
}

// Both files are written in full beside their places before either takes its place, so a failure
// leaves no partial file and an earlier image as it was.
void publish(const Request& request, const Bytes& image, const Bytes& debug) {
  const fs::path debug_path = request.image.string() + ".debug";
  check_may_replace(request.image, request);
  check_may_replace(debug_path, request);
  const ScratchFolder staging(fs::absolute(request.image).parent_path());
  write_file(staging / "image", image);
  write_file(staging / "debug", debug);
  fs::rename(staging / "debug", debug_path);
  fs::rename(staging / "image", request.image);
}

void make_image(const Request& request) {
  const ScratchFolder work(request.loader_folder);
  const Bytes stream = obtain_stream(request, work);
  const StreamHeader header = checked_header(stream);
  const LinkedLoader loader = link_loader(request.loader_folder, stream, work);
  check_fits_load_area("the loader image", loader.image.size());
  const Bytes file = wrap_in_elf(loader.image);
  publish(request, file, loader.elf);

  constexpr std::uint64_t mebibyte = 1 << 20;
  const std::uint64_t ram = ram_needed(loader.image.size(), header);
  std::cout << request.image.string() << ": payload " << header.decoded_size << ", stream "
            << stream.size() << ", loader " << loader.image.size() - stream.size() << ", file "
            << file.size() << " bytes\n"
            << "The board needs " << ram << " bytes of RAM (" << (ram + mebibyte - 1) / mebibyte
            << " MiB).\n";
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 5) {
    throw std::runtime_error("usage: make-image LOADER_FOLDER PAYLOAD|'' STREAM|'' IMAGE");
  }
  make_image({fs::absolute(argv[1]), argv[2], argv[3], argv[4]});
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return EXIT_FAILURE;
}
