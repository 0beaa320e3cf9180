// The bytes of the boot image file, and the layout that the link gives the loader.

#include <gtest/gtest.h>

#include <algorithm>

#include "host/process.h"
#include "tests/support/images.h"

using namespace std::string_view_literals;

namespace {

// Builds the wanted file from literal numbers, so that the whole image can be compared byte by
// byte. Nothing but the loader's bytes and their length varies from call to call.
Bytes expected_file(const Bytes& loader_image) {
  const std::uint32_t length = loader_image.size();
  // The symbol table starts on the next multiple of 4 after the loader. For a length of 0xFFFF the
  // loader ends at 0x10FFF, and the table goes to 0x11000; the resize further down fills the gap
  // with zeros.
  const std::uint32_t symtab = (0x1000 + length + 3) / 4 * 4;

  Bytes file;
  const auto text = [&](std::string_view bytes) {
    std::ranges::copy(bytes, std::back_inserter(file));
  };
  // Appends big-endian words, highest byte first. push_back keeps the low 8 bits of the shifted
  // value, so no mask is needed.
  const auto words = [&](std::initializer_list<std::uint32_t> values) {
    for (const std::uint32_t value : values) {
      for (const int shift : {24, 16, 8, 0}) {
        file.push_back(value >> shift);
      }
    }
  };

  // ELF header of a 32-bit big-endian MIPS executable. The section headers follow 212 bytes after
  // the symbol table's start: 0x60 of symbols, 0x51 of symbol names and 0x21 of section names make
  // 210, and two zero bytes bring that to a multiple of 4.
  words({0x7F454C46, 0x01020100, 0, 0, 0x0002'0008, 1, 0x80060000, 0x34, symtab + 212, 0});
  words({0x0034'0020, 0x0001'0028, 0x0005'0004});
  // The one loadable segment, readable and executable. Its file size equals its memory size, so
  // there is nothing for the firmware to zero.
  words({1, 0x1000, 0x80060000, 0x80060000, length, length, 5, 0x1000});
  file.resize(0x1000);
  file.insert(file.end(), loader_image.begin(), loader_image.end());
  file.resize(symtab);

  words({0, 0, 0, 0});
  words({0, 0x80060000, 0, 0x03'00'0001});
  words({0x01, 0x80060000, 0, 0x10'00'0001});
  // The size is an absolute symbol (section index 0xFFF1): its value is the length itself, not an
  // address.
  words({0x09, length, 0, 0x10'00'FFF1});
  words({0x21, 0x80060000, 0, 0x10'00'0001});
  words({0x3A, 0x80060000 + length, 0, 0x10'00'0001});
  // The sv suffix keeps the NULs. Made from a plain pointer, the view would end at the first byte.
  // The symbols above refer to the names by offset, as 0x21 for the one that ends in _start.
  text("\0startup\0_binary_loader_bin_size\0_binary_loader_bin_start\0_binary_loader_bin_end\0"sv);
  text("\0.symtab\0.strtab\0.shstrtab\0.text\0\0\0"sv);

  words({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  words({0x1B, 1, 6, 0x80060000, 0x1000, length, 0, 0, 1, 0});
  // The 2 after the link to section 3 is the index of the first global symbol; the null and
  // section symbols before it are local.
  words({0x01, 2, 0, 0, symtab, 0x60, 3, 2, 4, 0x10});
  words({0x09, 3, 0, 0, symtab + 0x60, 0x51, 0, 0, 1, 0});
  words({0x11, 3, 0, 0, symtab + 0xB1, 0x21, 0, 0, 1, 0});
  return file;
}

TEST(BootImage, FileAndLayoutFollowTheImageLength) {
  // The smallest stream is enough to learn the loader's own size, which the loop needs to choose
  // streams that end the image at a given place.
  const std::uint32_t loader_size = image_of_stream(stream_of(1, {0})).loader_size();
  const ScratchFolder folder("build");

  // The gap up to the statics; the lengths also take every remainder of 4.
  for (const std::uint32_t gap : {0, 1, 2, 31}) {
    SCOPED_TRACE(gap);
    const std::uint32_t length = 0x10000 - gap;
    // The 13 bytes are the stream's header, so loader, header and noise together come to exactly
    // the wanted length.
    const Bytes stream = stream_of(1, noise(length - loader_size - 13));
    Image image = image_of_stream(stream);

    EXPECT_EQ(image.segment.bytes.size(), length);
    EXPECT_TRUE(std::ranges::equal(image.stream(), stream));
    EXPECT_EQ(image.file, expected_file(image.segment.bytes));

    EXPECT_EQ(image.symbol("startup"), 0x81800000);
    EXPECT_EQ(image.symbol("image_end"), 0x81810000 - gap);
    // The statics start on a 32-byte boundary. With a gap of 31 the image ends at 0x8180FFE1,
    // which still rounds up to 0x81810000, so this address and those below are the same for all
    // four gaps.
    EXPECT_EQ(image.symbol("loader_statics"), 0x81810000);
    EXPECT_EQ(image.symbol("stack_top"), 0x81812020);
    EXPECT_EQ(image.symbol("workspace_base"), 0x81812020);

    write_file(folder / "image", image.file);
    // readelf can warn about a malformed file and still exit with success, so its report is
    // searched for its own name as well.
    const std::string report = run_or_throw({"mips-linux-gnu-readelf", "-a", folder / "image"});
    EXPECT_EQ(report.find("readelf:"), std::string::npos) << report;
  }
}

TEST(BootImage, MessagesAreWholeWordsEachWithTheEmptyOneFirst) {
  const Image image = image_of_payload({1});
  const auto bytes = image.segment.bytes.begin();
  // Symbols hold run addresses. Less the run base 0x81800000 they become offsets into the segment,
  // and the messages run from there to the loader's end.
  std::string area(bytes + (image.symbol("messages_start") - 0x81800000),
                   bytes + image.loader_size());
  ASSERT_EQ(area.substr(0, 4), "\0\0\0\0"sv);
  area.erase(0, 4);

  for (std::string message : {
           "fatal error in lp_Print!",
           "\n\nTalvery kernel loader for AR7XXX/AR9XXX\n",
           "Incorrect LZMA stream properties!\n",
           "Incorrect LZMA stream size!\n",
           "Decompressing kernel... ",
           "done!\n",
           "failed, ",
           "data error!\n",
           "\nSystem halted!\n",
           "Starting kernel at %08x...\n\n",
       }) {
    // Pads with NULs to the next multiple of 4, with at least one NUL: 6 characters become 8, and
    // the 8 of "failed, " become 12.
    message.resize(message.size() / 4 * 4 + 4);
    ASSERT_NE(area.find(message), std::string::npos) << message;
    // Taking out what was found leaves the area empty at the end only if it holds no further text
    // or padding.
    area.erase(area.find(message), message.size());
  }
  EXPECT_EQ(area, "");
}

TEST(BootImage, PayloadBecomesAStreamWithItsSizeAndNoEndMarker) {
  const Bytes payload = bytes_of(std::string(1000, 'k'));
  Image image = image_of_payload(payload);
  // 0x6D is 109 = (2 * 5 + 2) * 9 + 1, so pb 2, lp 2 and lc 1. Then come the dictionary size of
  // 0x00800000 and the payload size in eight bytes, both little-endian: 0x03E8 is 1000.
  EXPECT_TRUE(std::ranges::equal(image.stream().first(13),
                                 Bytes{0x6D, 0, 0, 0x80, 0, 0xE8, 3, 0, 0, 0, 0, 0, 0}));

  const ScratchFolder folder("build");
  // Writes the stream anew on each call, so the second call decodes the header as changed in
  // between.
  const auto decode_with_xz = [&] {
    write_file(folder / "stream", image.stream());
    return run_process({"xz", "--format=lzma", "--decompress", "--stdout", folder / "stream"});
  };
  EXPECT_EQ(bytes_of(decode_with_xz().output), payload);

  // Without a size, only an end marker could bring the stream to a good end.
  set_decoded_size(image.stream(), UINT64_MAX);
  EXPECT_FALSE(decode_with_xz().succeeded);
}

TEST(BootImage, LinkRefusesABrokenLayout) {
  const struct {
    const char* addition;
    const char* complaint;
  } cases[] = {
      {".data; .word 1", "no writable data"},
      {".bss; .space 4", "no writable data"},
      {".section .bss.loader_statics; .space 4", "eight words"},
      {".section .startup, \"ax\"; nop", "startup must be the first byte"},
      {".section .rodata.wide, \"aR\"; .balign 0x8000; .word 1", "follow the code directly"},
      {".section .init_array; .word 1", "no static constructors"},
      {".section .stray, \"aR\"; .word 1", "orphan section `.stray'"},
  };
  for (const auto& [addition, complaint] : cases) {
    SCOPED_TRACE(addition);
    const ScratchFolder folder("build");
    write_file(folder / "extra.s", bytes_of(std::string(addition) + '\n'));
    write_file(folder / "stream", stream_of(1, {0}));
    std::filesystem::copy("build/device/loader.ld", folder.path());
    run_or_throw(
        {"mips-linux-gnu-as", "-msoft-float", folder / "extra.s", "-o", folder / "extra.o"});
    // Merges the addition into a copy of the loader's object file. A relocatable link does not
    // apply the final layout, so the complaint is left to the link that make-image does with the
    // copied script.
    run_or_throw({"mips-linux-gnu-ld", "--relocatable", folder / "extra.o", "build/device/loader.o",
                  "-o", folder / "loader.o"});

    const ProcessResult result =
        run_process({"build/make-image", folder.path(), "", folder / "stream", folder / "image"});
    EXPECT_FALSE(result.succeeded);
    // The wanted complaint must appear, or a failure for some unrelated reason would pass as a
    // refusal.
    EXPECT_NE(result.output.find(complaint), std::string::npos) << result.output;
  }
}

}  // namespace
