// The door to the LZMA SDK's decoder.
#pragma once

#include <stdint.h>

// The stream's first bytes: the properties byte and the dictionary size.
using PropertiesBlock = uint8_t[5];

// Stores lc, lp and pb in the loader statics, unless no stream can have this properties byte.
[[nodiscard]] bool store_properties(const PropertiesBlock& block);

enum class Decoding { success, data_error };

// Decodes the input that the loader statics describe to the kernel load address.
[[nodiscard]] Decoding decode_payload();
