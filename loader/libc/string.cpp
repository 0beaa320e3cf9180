#include <string.h>

// Speed is of no use here: the decoder copies only the last few bytes of an input that runs out.
void* memcpy(void* to, const void* from, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    static_cast<char*>(to)[i] = static_cast<const char*>(from)[i];
  }
  return to;
}
