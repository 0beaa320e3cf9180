// `make image` and `make run`, called as a user calls them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "host/process.h"
#include "tests/support/boot.h"

namespace fs = std::filesystem;

namespace {

// The distance from the payload's address 0x80060000 to the loader's run address 0x81800000, which
// is 24772608 bytes.
constexpr std::size_t load_area_size = 0x017A0000;

// Inputs and results have folders of their own, so a test can count what a run of make leaves
// beside the image.
class Commands : public testing::Test {
 protected:
  std::string file(const std::string& name, const Bytes& contents) {
    write_file(folder / name, contents);
    return folder / name;
  }

  // The settings come after the fixture's IMAGE. Of two definitions on its command line make takes
  // the later, which lets a case name another IMAGE.
  ProcessResult make(const std::string& goal, const Command& settings) {
    Command command = {"make", goal, "IMAGE=" + image_path};
    command.insert(command.end(), settings.begin(), settings.end());
    return run_process(command);
  }

  const ScratchFolder folder{"build"};
  const ScratchFolder output{"build"};
  // Must stay below the output folder, as members are initialised in the order of their
  // declaration.
  std::string image_path = output / "boot.elf";
};

TEST_F(Commands, ImageRefusesBadInputInOneLineAndKeepsTheEarlierImage) {
  const std::string payload = "PAYLOAD=" + file("payload", {1});
  ASSERT_TRUE(make("image", {payload}).succeeded);
  const Bytes earlier_image = read_file(image_path);
  const Bytes earlier_debug = read_file(image_path + ".debug");
  // What the load area leaves for a stream, its 13-byte header included. The "fat" case has one
  // byte more and so gives an image of 24772609 bytes.
  const std::size_t room = load_area_size - image_of_payload({1}).loader_size();

  const struct {
    Command settings;
    const char* says;
  } cases[] = {
      {{}, "neither of PAYLOAD and STREAM"},
      {{payload, "STREAM=" + file("good", stream_of(1, {0}))}, "both of PAYLOAD and STREAM"},
      {{"PAYLOAD=no such file"}, "cannot read 'no such file': No such file"},
      {{"STREAM=loader"}, "cannot read 'loader': Is a directory"},
      {{"PAYLOAD=" + file("empty", {})}, "payload is 0 bytes; it must be at least 1"},
      {{"PAYLOAD=" + file("long", Bytes(load_area_size + 1))},
       "payload is 24772609 bytes; at most 24772608"},
      {{"STREAM=" + file("header", stream_of(1, {}))},
       "stream is 13 bytes; it must be longer than its header of 13"},
      {{"STREAM=" + file("properties", stream_of(1, {0}, 225))},
       "properties byte is 225; an LZMA stream's is below 225"},
      {{"STREAM=" + file("size 0", stream_of(0, {0}))}, "size is 0 bytes; it must be at least 1"},
      {{"STREAM=" + file("size over", stream_of(load_area_size + 1, {0}))},
       "size is 24772609 bytes; at most 24772608"},
      {{"STREAM=" + file("size high", stream_of(0x1'00000001, {0}))},
       "size is 4294967297 bytes; at most 24772608"},
      {{"STREAM=" + file("size unknown", stream_of(UINT64_MAX, {0}))},
       "xz --format=lzma leaves it) and must be 1 to 24772608; give the uncompressed file as "
       "PAYLOAD"},
      {{"STREAM=" + file("fat", stream_of(1, Bytes(room - 13 + 1)))},
       "loader image is 24772609 bytes; at most 24772608"},
      {{"PAYLOAD=" + image_path}, "is the input itself"},
      {{payload, "IMAGE=" + folder.path().string()}, "is not a regular file"},
      {{payload, "IMAGE=" + image_path + ".d/boot.elf"}, "cannot write into"},
  };
  for (const auto& [settings, says] : cases) {
    SCOPED_TRACE(says);
    const ProcessResult result = make("image", settings);
    // Cuts off make's own closing message, so that the count of lines below covers the complaint
    // alone. Without such a message find gives npos, and substr keeps the whole output.
    const std::string complaint = result.output.substr(0, result.output.find("make: ***"));
    EXPECT_FALSE(result.succeeded);
    EXPECT_NE(complaint.find(says), std::string::npos) << complaint;
    EXPECT_EQ(std::ranges::count(complaint, '\n'), 1) << complaint;
    // Compared after each case, and so also after those that name the image itself as input or
    // name another IMAGE.
    EXPECT_EQ(read_file(image_path), earlier_image);
    EXPECT_EQ(read_file(image_path + ".debug"), earlier_debug);
    // The two entries are the image and its debug file. A temporary file or a newly made folder
    // would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(output.path()), {}), 2);
  }

  // Reaches three limits at once: the decoded size and the loader image both fill the load area,
  // and 224 = (4 * 5 + 4) * 9 + 8 is the highest properties byte. The body need not decode, as the
  // image is built here but not booted.
  const Bytes at_every_limit = stream_of(load_area_size, Bytes(room - 13), 224);
  EXPECT_TRUE(make("image", {"STREAM=" + file("largest", at_every_limit)}).succeeded);
}

TEST_F(Commands, ImageDependsOnTheInputsBytesAloneNotOnItsNameOrAge) {
  // Has a leading hyphen, blanks, quotes and characters that are special to the shell or to make.
  // If any part of it were run or expanded, the build would fail or use another path.
  const std::string hostile = "-a b;'\"`exit 1`$(error read by make)$HOME*%#:=\\";
  const std::string first = file("first", noise(100, 1));
  const std::string old_twin = file(hostile, noise(100, 1));
  const std::string old_other = file("other", noise(100, 2));
  for (const std::string& path : {old_twin, old_other}) {
    // Puts both files well before the first image's time. A rule that went by age alone would take
    // that image as up to date and keep it.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1000));
  }
  image_path = output / hostile;

  // Builds at the same image path each time and returns both results, so a stale file shows up as
  // a wrong pair.
  const auto files_made_of = [&](const std::string& payload) {
    const ProcessResult result = make("image", {"PAYLOAD=" + payload});
    EXPECT_TRUE(result.succeeded) << result.output;
    return std::pair(read_file(image_path), read_file(image_path + ".debug"));
  };
  const auto expected = files_made_of(first);
  EXPECT_NE(files_made_of(old_other).first, expected.first);
  // The twin has the first file's bytes under another name. As the debug files are compared too, a
  // trace of the input's name in either would fail here.
  EXPECT_EQ(files_made_of(old_twin), expected);
}

TEST_F(Commands, ImagePrintsTheSizesAndTheRamNeeded) {
  const std::uint32_t loader_size = image_of_payload({1}).loader_size();
  // Makes the loader image 0xFFFB bytes long, which is no multiple of 4. The file is then 0x1000 +
  // 0xFFFB, rounded up to 69628, plus 212 for symbols and names and 200 for five section headers:
  // 70040.
  const std::size_t stream_size = 0x10000 - 5 - loader_size;
  const Bytes stream = stream_of(1234, Bytes(stream_size - 13), 44);  // lc 8, lp 4
  // The RAM reaches from physical 0 to the end of the workspace, which starts at 0x01812020 and
  // has 1846 + (768 << (lc + lp)) words of 4 bytes. That is 37829880 bytes, a little over 36 MiB,
  // and is rounded up to 37.
  EXPECT_EQ(make("image", {"STREAM=" + file("stream", stream)}).output,
            image_path + ": payload 1234, stream " + std::to_string(stream_size) + ", loader " +
                std::to_string(loader_size) + ", file 70040 bytes\nThe board needs " +
                std::to_string(0x01812020 + 4 * (1846 + 768 * 4096)) + " bytes of RAM (37 MiB).\n");
}

TEST_F(Commands, RunBootsTheDemoWhichShowsTheFirmwaresArguments) {
  // Here IMAGE comes from the environment, whereas the second call below names it on the command
  // line; the first must boot the demo and the second must fail.
  const ProcessResult result = run_process({"env", "IMAGE=" + image_path, "make", "run"});
  const std::string shown =
      console::started + "Demo payload: a0=00000002 a1=80002000 a2=80002100 a3=04000000\n\r";
  EXPECT_TRUE(result.succeeded);
  EXPECT_NE(result.output.find(shown), std::string::npos) << result.output;

  // The demo is never written to a user's IMAGE, whether that is exported or named.
  EXPECT_FALSE(make("run", {}).succeeded);
  EXPECT_FALSE(fs::exists(image_path));
}

TEST_F(Commands, RunFailsWhenNoKernelIsEntered) {
  // One byte of data is too short even to start the range decoder, which takes five. The loader
  // therefore halts, and make must pass that on as a failure.
  const ProcessResult result = make("run", {"STREAM=" + file("cut", stream_of(1, {0}))});
  EXPECT_FALSE(result.succeeded);
  EXPECT_NE(result.output.find(console::data_error + "\nBoard: no kernel entered; halted"),
            std::string::npos)
      << result.output;
}

}  // namespace
