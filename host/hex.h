/*
 * Formats a value as eight upper-case hex digits: 0x1A0 becomes 0x000001A0.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string hex(std::uint32_t value) {
  char text[sizeof "0x12345678"];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}
