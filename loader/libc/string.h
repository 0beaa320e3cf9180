// All of the C library that the LZMA SDK's decoder needs.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void* memcpy(void* to, const void* from, size_t size);

#ifdef __cplusplus
}
#endif
