// What the loader makes of LZMA data. Where the SDK would answer otherwise if left to itself, these
// tests also keep another release of it from changing the loader unnoticed.

#include <gtest/gtest.h>

#include "host/process.h"
#include "tests/support/boot.h"
#include "tests/support/stream_writer.h"

namespace {

TEST(Decoding, StreamsOfTwoEncodersDecodeWithAnyProperties) {
  const ScratchFolder folder("build");
  const Bytes payload = machine_code(40'000);
  write_file(folder / "in", payload);

  const Command encoders[] = {
      {"lzma_alone", "e", "in", "in.lzma", "-lc0", "-lp0", "-pb0"},
      {"lzma_alone", "e", "in", "in.lzma", "-lc8", "-lp4", "-pb4"},
      {"xz", "--format=lzma", "--keep", "--force", "in"},
      {"xz", "--format=lzma", "--keep", "--force", "--lzma1=preset=0,lc=1,lp=3,pb=1", "in"},
  };
  for (const Command& encoder : encoders) {
    SCOPED_TRACE(testing::PrintToString(encoder));
    // Runs inside the folder, since the commands name their files without a path. For xz, --keep
    // saves the input for the next round and --force replaces the earlier in.lzma.
    run_or_throw(encoder, folder.path());
    Bytes stream = read_file(folder / "in.lzma");
    // Puts the real size into the header, because xz leaves it as unknown and the image builder
    // refuses such a stream.
    set_decoded_size(stream, payload.size());
    EXPECT_TRUE(Boot(image_of_stream(stream)).started(payload));
  }
}

TEST(Decoding, WorkspaceIsFilledToItsLastWord) {
  const Image image = image_of_stream(StreamWriter().literals("A").finish(1));
  Boot boot(image);
  EXPECT_TRUE(boot.started({'A'}));

  // One literal has moved nine of the probabilities by one step each.
  std::map<std::uint32_t, int> counts;
  // 2614 is 1846 + 768, the number of words when lc + lp is 0. The count takes in the very last
  // one, which must have its start value of 1024 too.
  for (std::uint32_t index = 0; index < 2614; ++index) {
    ++counts[boot.board.word(image.symbol("workspace_base") + 4 * index)];
  }
  // A step is 1/32 of the way: a 0 bit moves 1024 up by (2048 - 1024) / 32 to 1056, a 1 bit moves
  // it down by 1024 / 32 to 992. The literal's flag is a 0, and 'A' is 01000001 with six 0s and
  // two 1s, so seven go up and two go down.
  EXPECT_EQ(counts, (std::map<std::uint32_t, int>{{992, 2}, {1024, 2605}, {1056, 7}}));
}

TEST(Decoding, OddButValidDataBoots) {
  const auto with_first_byte = [](std::uint8_t value) {
    Bytes stream = StreamWriter().literals("abc").finish(3);
    // Index 13 is the first byte after the header. Encoders write 0 there, and the loader is
    // expected to ignore the value.
    stream[13] = value;
    return stream;
  };
  // A match is given as length and distance: after "XY", match(10, 1) repeats the Y, and the size
  // of 5 cuts it to "XYYYY". Where an end marker comes early, the payload is what was decoded
  // before it, not the size in the header.
  const struct {
    const char* name;
    Bytes stream;
    const char* payload;
  } cases[] = {
      {"match from the first byte", StreamWriter().literals("abcd").match(3, 4).finish(7),
       "abcdabc"},
      {"repeats", StreamWriter().literals("a").repeat(1).repeat(3).finish(5), "aaaaa"},
      {"match cut at the size", StreamWriter().literals("XY").match(10, 1).finish(5), "XYYYY"},
      {"input left over", StreamWriter().literals("abcdef").match(2, 99).finish(2), "ab"},
      {"first byte not 0", with_first_byte(0xFF), "abc"},
      {"early end marker", StreamWriter().literals("abc").end_marker().finish(10), "abc"},
      {"end marker first", StreamWriter().end_marker().finish(10), ""},
      {"end marker, coder not at rest", StreamWriter().literals("abc").end_marker().finish(10, 1),
       "abc"},
  };
  for (const auto& [name, stream, payload] : cases) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Boot(image_of_stream(stream)).started(bytes_of(payload)));
  }
}

TEST(Decoding, MatchReachesBackBeyondAnyDictionary) {
  // The header's dictionary size is 0, and the last match spans nearly the whole load area.
  StreamWriter writer;
  writer.literals("abc");
  Bytes payload = bytes_of("abc");
  // 273 is the longest match LZMA has, and distance 1 repeats the last byte, so a short stream
  // yields a payload of many MiB. The loop passes its bound by at most 272 bytes and so stays
  // inside the load area.
  while (payload.size() < 0x01790000) {
    writer.match(273, 1);
    payload.resize(payload.size() + 273, 'c');
  }
  // A distance equal to the bytes written so far points at the very first one, hence the "ab" at
  // the end.
  writer.match(2, payload.size());
  payload.insert(payload.end(), {'a', 'b'});
  EXPECT_TRUE(Boot(image_of_stream(writer.finish(payload.size()))).started(payload));
}

TEST(Decoding, CopyFromAheadOfThePayloadIsADataError) {
  const struct {
    const char* name;
    StreamWriter symbols;
    // The number of bytes decoded ahead of the bad symbol, such as 4 for "abcd", where a distance
    // of 5 would point one byte before the payload.
    std::uint32_t written;
  } cases[] = {
      {"distance one too far", StreamWriter().literals("abcd").match(2, 5), 4},
      {"distance next to the end marker's", StreamWriter().literals("a").match(2, UINT32_MAX), 1},
      {"match first", StreamWriter().match(2, 1), 0},
      {"repeat first", StreamWriter().repeat(2), 0},
      {"short repeat first", StreamWriter().repeat(1), 0},
  };
  for (const auto& [name, symbols, written] : cases) {
    SCOPED_TRACE(name);
    // The marker would make it a success, were the bad symbol let through.
    const Bytes stream = StreamWriter(symbols).end_marker().finish(100);
    EXPECT_TRUE(Boot(image_of_stream(stream)).halted(console::data_error, written));
  }
}

TEST(Decoding, DataCutAnywhereIsADataError) {
  // The match copies from bytes it has itself just written: nine bytes from distance 2 continue
  // "bc" as "bcbcbcbcb", which makes 12 bytes in all.
  Bytes stream = StreamWriter().literals("abc").match(9, 2).end_marker().finish(100);
  ASSERT_TRUE(Boot(image_of_stream(stream)).started(bytes_of("abcbcbcbcbcb")));
  // Goes down to 14 bytes, the header and one byte of data, since the image builder refuses a
  // stream that is nothing but its header.
  while (stream.size() > 14) {
    stream.pop_back();
    SCOPED_TRACE(stream.size());
    // The range decoder takes five bytes before it can decode a symbol. A stream below 18 bytes
    // therefore ends before anything is written.
    const std::uint32_t written = stream.size() < 13 + 5 ? 0 : 12;
    EXPECT_TRUE(Boot(image_of_stream(stream)).halted(console::data_error, written));
  }
}

TEST(Decoding, ByteTakenAfterTheLastSymbolMustBeThereButMayBeAnything) {
  StreamWriter writer;
  Bytes payload;
  // Adds literals until the last one leaves the decoder due to fetch one more byte, though no
  // symbol follows. The factor 37 merely varies the literals: 0, 37, 74 and so on.
  while (!writer.ends_on_a_new_byte()) {
    payload.push_back(payload.size() * 37);
    writer.literals(std::string(1, static_cast<char>(payload.back())));
  }
  Bytes stream = writer.finish(payload.size());
  // Inverting the byte must change nothing, as no symbol depends on it. Taking it away must be an
  // error, even though the payload is already whole.
  stream.back() ^= 0xFF;
  EXPECT_TRUE(Boot(image_of_stream(stream)).started(payload));
  stream.pop_back();
  EXPECT_TRUE(Boot(image_of_stream(stream)).halted(console::data_error, payload.size()));
}

}  // namespace
