#include "loader/decoder.h"

#include <LzmaDec.h>

#include "image/layout.h"
#include "loader/statics.h"

// From the linker script.
extern "C" uint32_t workspace_base[];

static_assert(sizeof(PropertiesBlock) == LZMA_PROPS_SIZE);
static_assert(sizeof(CLzmaProb) == sizeof(uint32_t), "the SDK must be built with _LZMA_PROB32");

namespace {

// The SDK's `remainLen` once it has met an end marker: one more than the longest match.
constexpr unsigned end_marker_seen = 274;

// The payload is its own dictionary: a match may reach all the way back, whatever the header says.
constexpr uint32_t unlimited_dictionary = UINT32_MAX;

// Says whether the decoder came to a good end.
bool feed(CLzmaDec& decoder, const uint8_t* bytes, SizeT length) {
  ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
  const SRes result =
      LzmaDec_DecodeToDic(&decoder, decoder.dicBufSize, bytes, &length, LZMA_FINISH_ANY, &status);
  // To the SDK, input that ran out is no error: it expects to be given more.
  return result == SZ_OK && status != LZMA_STATUS_NEEDS_MORE_INPUT;
}

}  // namespace

bool store_properties(const PropertiesBlock& block) {
  CLzmaProps properties;
  if (LzmaProps_Decode(&properties, block, sizeof block) != SZ_OK) {
    return false;
  }
  loader_statics.pb = properties.pb;
  loader_statics.lp = properties.lp;
  loader_statics.lc = properties.lc;
  return true;
}

Decoding decode_payload() {
  loader_statics.workspace_pointer = workspace_base;

  CLzmaDec decoder;
  decoder.prop = {loader_statics.lc, loader_statics.lp, loader_statics.pb, unlimited_dictionary};
  decoder.probs = loader_statics.workspace_pointer;
  decoder.dic = reinterpret_cast<uint8_t*>(KERNEL_LOAD_ADDRESS);
  decoder.dicBufSize = loader_statics.decoded_size;
  LzmaDec_Init(&decoder);

  // The first byte carries no data and may be anything, but the SDK insists on a zero there.
  // The link makes sure that there is a first byte.
  const uint8_t zero = 0;
  feed(decoder, &zero, 1);
  const bool finished =
      feed(decoder, loader_statics.input_pointer + 1, loader_statics.input_bytes_remaining - 1);

  // An end marker is a success, also where the SDK objects that the range coder is not at rest.
  return finished || decoder.remainLen == end_marker_seen ? Decoding::success
                                                          : Decoding::data_error;
}
