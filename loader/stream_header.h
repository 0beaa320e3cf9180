#pragma once

enum class Header { accepted, rejected };

// Reads the LZMA stream's header into the loader statics, and leaves the input at the data behind
// it. When it rejects the header, it has said why on the console.
[[nodiscard]] Header read_stream_header();
