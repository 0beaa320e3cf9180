// The memory layout of a boot. The assembler, the linker script, the loader and the host tools all
// read this file, so it holds nothing but plain numbers.
//
//   KERNEL_LOAD_ADDRESS   the loader image as the firmware loads it; later the decoded payload
//   LINK_ADDRESS          the loader image once it has moved: code, messages, LZMA stream
//   the next cache line   the loader statics
//   behind them           the stack
//   behind that           the decoder's probability workspace
#pragma once

// Two windows onto the same physical addresses.
#define CACHED_WINDOW 0x80000000
#define UNCACHED_WINDOW 0xA0000000

#define KERNEL_LOAD_ADDRESS 0x80060000
#define LINK_ADDRESS 0x81800000
#define UART_ADDRESS 0xB8020000

// Neither the loader image as loaded nor the payload may reach into the loader's running copy.
#define LOAD_AREA_SIZE (LINK_ADDRESS - KERNEL_LOAD_ADDRESS)

#define CACHE_LINE_SIZE 32
#define STATICS_SIZE 32
#define STACK_SIZE 8192
#define STREAM_HEADER_SIZE 13
